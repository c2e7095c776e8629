#pragma once
#include <memory>
#include <vector>

#include "platform/ui/AlertPresenter.h"

namespace platform {

// Alerts without a display: every shown alert is recorded, and kept, for a test to read and to press
// its buttons (AlertView::pressButton).
class HeadlessAlertPresenter : public AlertPresenter {
 public:
  void present(const std::shared_ptr<AlertView>& alert) override;
  void dismiss(const AlertView& alert) override;

  // Every alert shown so far, in order; those still on "screen" are visible.
  [[nodiscard]] const std::vector<std::shared_ptr<AlertView>>& shownAlerts() const { return shown_; }

 private:
  std::vector<std::shared_ptr<AlertView>> shown_;
};

}  // namespace platform
