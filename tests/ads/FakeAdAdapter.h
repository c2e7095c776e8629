#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/TQAdAdapter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace testing_support {

// An adapter that reports what it is told to: on each load or refresh (`onLoad`, `onRefresh`), or
// whenever a test calls `receive`, `fail` or `click`. Its banner is a plain 320 × 50 view. `FailLater`
// fails a tenth of a second after the call, as a network that answers over the wire does.
class FakeAdAdapter : public gamehost::TQAdAdapter {
 public:
  enum class Answer { Nothing, Receive, Fail, FailLater };

  explicit FakeAdAdapter(std::string name) : name(std::move(name)) {}

  const std::string name;
  Answer onLoad = Answer::Nothing;
  Answer onRefresh = Answer::Nothing;
  int loads = 0;
  int refreshes = 0;
  std::shared_ptr<platform::View> banner = std::make_shared<platform::View>(platform::Rect(0, 0, 320, 50));
  std::optional<platform::Error> error = platform::Error{"没有广告", 404, ""};

  void loadBanner() override {
    ++loads;
    answer(onLoad);
  }
  void refreshBanner() override {
    ++refreshes;
    answer(onRefresh);
  }

  void receive() const { reportReceived(banner); }
  void fail() const { reportFailure(banner, error); }
  void click() const { reportClick(banner); }
  void failFromAnyThread() { reportFailureFromAnyThread(banner, error); }

 private:
  void answer(Answer what) const {
    if (what == Answer::Receive) receive();
    if (what == Answer::Fail) fail();
    if (what == Answer::FailLater) {
      platform::RunLoop::main()->after(0.1, [self = std::static_pointer_cast<const FakeAdAdapter>(shared_from_this())] {
        self->fail();
      });
    }
  }
};

}  // namespace testing_support
