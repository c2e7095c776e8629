/*
 * Lays out the alert's buttons, and makes holding a presenter the mark of being shown: `show`
 * takes the current presenter, and `pressButton` lets it go before the delegate is told.
 */
#include "platform/ui/AlertView.h"

#include <utility>

#include "platform/ui/AlertPresenter.h"

namespace platform {

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  if (cancelButtonTitle) {
    // With cancel "No" and others {"Yes"}, "No" is button 0 and "Yes" is button 1; without a
    // cancel title the others start at 0.
    cancelButtonIndex_ = 0;
    buttonTitles_.push_back(std::move(*cancelButtonTitle));
  }
  for (auto& buttonTitle : otherButtonTitles) buttonTitles_.push_back(std::move(buttonTitle));
}

void AlertView::show() {
  if (presenter_) return;
  presenter_ = AlertPresenter::current();
  presenter_->present(shared_from_this());
}

void AlertView::pressButton(std::int64_t index) {
  if (!presenter_ || index < 0 || index >= static_cast<std::int64_t>(buttonTitles_.size())) return;
  const auto keepAlive = shared_from_this();  // the presenter may hold the last reference
  // Cleared before the delegate runs, so `isVisible` is false inside the callback and a second
  // press is ignored.
  const auto presenter = std::exchange(presenter_, nullptr);
  if (const auto delegate = delegate_.lock()) delegate->clickedButtonAtIndex(*this, index);
  presenter->dismiss(*this);
}

}  // namespace platform
