#pragma once
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/TQAdAdapterDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace testing_support {

// An adapter's delegate that writes each report it hears as "<main-loop time> <report>", answering
// only the operations in `answered` (all unless told otherwise). It keeps every banner view it is
// handed, as the container keeps those it shows.
class AdapterReportRecorder final : public gamehost::TQAdAdapterDelegate {
 public:
  std::set<Operation> answered{Operation::DidReviceAd, Operation::FailReviceAd, Operation::DidClicked};
  std::vector<std::string> reports;
  std::vector<std::shared_ptr<platform::View>> views;

  [[nodiscard]] bool answers(Operation operation) const override { return answered.contains(operation); }
  void adAdapterDidReviceAd(const std::shared_ptr<platform::View>& bannerView) override {
    note("received", bannerView);
  }
  void adAdapterFailReviceAd(const std::shared_ptr<platform::View>& bannerView,
                             const std::optional<platform::Error>& error) override {
    note(error ? "failed " + error->domain + " " + std::to_string(error->code) : "failed (none)", bannerView);
  }
  void adAdapterDidClicked(const std::shared_ptr<platform::View>& bannerView) override { note("clicked", bannerView); }

 private:
  void note(const std::string& report, const std::shared_ptr<platform::View>& bannerView) {
    std::ostringstream line;
    line << platform::RunLoop::main()->now() << ' ' << report;
    reports.push_back(line.str());
    views.push_back(bannerView);
  }
};

}  // namespace testing_support
