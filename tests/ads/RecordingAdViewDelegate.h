/*
 * Test double for the container delegate that appends each report's name to `reports` in arrival
 * order, so a test can compare the whole sequence. A failure report also keeps the banner view and
 * the optional error it carried. A position report copies the container's frame at that moment.
 * `answers` reads the editable `answered` set, which starts with all six operations.
 */
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/TQAdView.h"
#include "ads/TQAdViewDelegate.h"

namespace testing_support {

// Records the container's reports by name, answering only the operations in `answered` (all of them
// unless told otherwise). A placement report also notes the container's frame at that moment.
class RecordingAdViewDelegate : public gamehost::TQAdViewDelegate {
 public:
  // Public and mutable, so a test can remove operations to see which reports still arrive.
  std::set<Operation> answered{Operation::WillLoadBannerView,      Operation::DidLoadBannerView,
                               Operation::FailLoadBannerView,      Operation::WillShowBannerView,
                               Operation::DidChangeBannerPosition, Operation::DidUpToLimit};
  std::vector<std::string> reports;
  std::vector<platform::Rect> placements;
  std::vector<std::optional<platform::Error>> errors;
  std::vector<std::shared_ptr<platform::View>> failedViews;

  [[nodiscard]] bool answers(Operation operation) const override { return answered.contains(operation); }
  void adViewWillLoadBannerView(const std::shared_ptr<gamehost::TQAdView>&) override { reports.push_back("willLoad"); }
  void adViewDidLoadBannerView(const std::shared_ptr<gamehost::TQAdView>&) override { reports.push_back("didLoad"); }
  // A failure carries the banner view rather than the container, and its error may be absent;
  // failedViews and errors grow only here, so their i-th entries belong to the i-th "fail" in
  // reports.
  void adViewFailLoadBannerView(const std::shared_ptr<platform::View>& bannerView,
                                const std::optional<platform::Error>& error) override {
    reports.push_back("fail");
    failedViews.push_back(bannerView);
    errors.push_back(error);
  }
  void adViewWillShowBannerView(const std::shared_ptr<gamehost::TQAdView>&) override { reports.push_back("willShow"); }
  void adViewDidChangeBannerPosition(const std::shared_ptr<gamehost::TQAdView>& container) override {
    reports.push_back("position");
    // The frame is read during the callback, so placements records where the container sat when
    // the report came, not where it sits later.
    placements.push_back(container->frame());
  }
  void adViewDidUpToLimit(const std::shared_ptr<gamehost::TQAdView>&) override { reports.push_back("limit"); }
};

}  // namespace testing_support
