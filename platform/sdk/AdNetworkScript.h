#pragma once
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {

// How an ad network's SDK answers in test mode, which is the only mode these stand-ins have. One
// script per network, process-wide: a test sets it up, drives the banner views it made through it,
// and resets it. By default every load receives an ad.
//
// Each load takes the first queued answer, or else the standing one. The script also counts loads and
// keeps the banner views made, weakly, so a test can find what the code under test made. Main thread
// only, like the banner views.
template <typename BannerView, typename Answer>
class AdNetworkScript {
 public:
  static AdNetworkScript& shared() {
    static AdNetworkScript script;
    return script;
  }

  // Back to the start: every load receives an ad, nothing counted, no banner views known.
  void reset() { *this = AdNetworkScript(); }

  // The answer of every load that finds no queued answer.
  void setAnswer(Answer answer) { standing_ = std::move(answer); }
  // The answer of one coming load, after those queued before it.
  void queueAnswer(Answer answer) { queued_.push_back(std::move(answer)); }

  // The banner view answers again once `delaySeconds` of main-loop time have passed (a new ad of its
  // own accord, or a later failure), unless it is gone by then.
  void answerAfter(const std::shared_ptr<BannerView>& view, double delaySeconds, Answer answer) {
    RunLoop::main()->after(delaySeconds, [weak = std::weak_ptr<BannerView>(view), answer = std::move(answer)] {
      if (auto alive = weak.lock()) alive->answer(answer);
    });
  }
  // The banner view is tapped once `delaySeconds` of main-loop time have passed, unless it is gone.
  void tapAfter(const std::shared_ptr<BannerView>& view, double delaySeconds) {
    RunLoop::main()->after(delaySeconds, [weak = std::weak_ptr<BannerView>(view)] {
      if (auto alive = weak.lock()) alive->tap();
    });
  }

  [[nodiscard]] int loadCount() const { return loads_; }
  // Every banner view made since the last reset, in the order made; those gone read as expired.
  [[nodiscard]] const std::vector<std::weak_ptr<BannerView>>& bannerViewsMade() const { return made_; }
  // The banner view made last, when it is still alive.
  [[nodiscard]] std::shared_ptr<BannerView> latestBannerView() const {
    return made_.empty() ? nullptr : made_.back().lock();
  }

  // The SDK's side: a banner view was made; a load starts and takes its answer.
  void didMake(const std::shared_ptr<BannerView>& view) { made_.push_back(view); }
  [[nodiscard]] Answer answerForLoad() {
    ++loads_;
    if (queued_.empty()) return standing_;
    Answer next = std::move(queued_.front());
    queued_.pop_front();
    return next;
  }

 private:
  Answer standing_ = Answer::received();
  std::deque<Answer> queued_;
  int loads_ = 0;
  std::vector<std::weak_ptr<BannerView>> made_;
};

}  // namespace platform
