#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/AlertViewDelegate.h"

namespace platform {

class AlertPresenter;

// A modal alert: a title, a message and a row of buttons, the cancel button first when there is one.
// `show` hands it to the current alert presenter (AlertPresenter::current), which keeps it on screen,
// and alive, until a button is pressed; the delegate, held weakly, is then told which, and the alert
// goes. Make it with std::make_shared. Main thread only.
class AlertView : public Object, public std::enable_shared_from_this<AlertView> {
 public:
  static constexpr std::int64_t kNoCancelButton = -1;

  AlertView(std::optional<std::string> title, std::optional<std::string> message,
            std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
            std::vector<std::string> otherButtonTitles);

  [[nodiscard]] const std::optional<std::string>& title() const { return title_; }
  [[nodiscard]] const std::optional<std::string>& message() const { return message_; }
  [[nodiscard]] std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  // Every button's title in index order.
  [[nodiscard]] const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
  [[nodiscard]] std::int64_t cancelButtonIndex() const { return cancelButtonIndex_; }
  [[nodiscard]] bool isVisible() const { return presenter_ != nullptr; }

  // Does nothing while the alert is already shown.
  void show();
  // The user pressed button `index`: the delegate is told, then the presenter takes the alert off
  // the screen. Ignored unless the alert is shown and has that button.
  void pressButton(std::int64_t index);

 private:
  std::optional<std::string> title_;
  std::optional<std::string> message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  std::vector<std::string> buttonTitles_;
  std::int64_t cancelButtonIndex_ = kNoCancelButton;
  std::shared_ptr<AlertPresenter> presenter_;
};

}  // namespace platform
