/*
 * Records alerts in the order shown and never removes them; dismissing does nothing.
 */
#include "platform/ui/HeadlessAlertPresenter.h"

namespace platform {

void HeadlessAlertPresenter::present(const std::shared_ptr<AlertView>& alert) { shown_.push_back(alert); }

void HeadlessAlertPresenter::dismiss(const AlertView&) {}

}  // namespace platform
