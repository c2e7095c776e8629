#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ViewControllerBase.h"

namespace gamehost {

// Builds a navigation bar's buttons in one call: a custom button installed as the controller's right
// or left bar button item (replacing the one before) and handed back for more styling. Also plays a
// layer transition over the whole screen. Nothing is kept here. Main thread only.
//
// Colour texts are used only when present and six characters long; any other is skipped. Without a
// controller a builder makes nothing and answers none.
class TQViewController {
 public:
  // Sent on touch up inside, with the target and the button.
  using Selector = platform::Control::Action;

  TQViewController() = delete;

  // A text button on the right, starting at (screen width - 64, 7, 48, 28) and, with a title, as wide
  // as the title in the system font of 15 points with the title inset for the system version.
  static std::shared_ptr<platform::Button> quicklyCreateRightItemWithTitle(
      const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& title,
      const std::optional<std::string>& titleColorHex, const std::optional<std::string>& titleHighlightedColorHex,
      const Selector& selector, const std::weak_ptr<platform::Object>& target);
  // The same with the controller as the target.
  static std::shared_ptr<platform::Button> quicklyCreateRightItemWithTitle(
      const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& title,
      const std::optional<std::string>& titleColorHex, const std::optional<std::string>& titleHighlightedColorHex,
      const Selector& selector);
  // An image button on the right, as wide as the normal image (0 when the name names none).
  static std::shared_ptr<platform::Button> quicklyCreateRightButtonWithImageName(
      const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& imageName,
      const std::optional<std::string>& highlightedImageName, const Selector& selector);
  // A text button on the left, starting at (16, 7, 48, 28), the right one's place mirrored.
  static std::shared_ptr<platform::Button> quicklyCreateLeftItemWithTitle(
      const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& title,
      const std::optional<std::string>& titleColorHex, const std::optional<std::string>& titleHighlightedColorHex,
      const Selector& selector);

  // The view helpers' layer transition on the application's first window; nothing without a window.
  static void animationWithAnimationType(const platform::ViewControllerBase& controller, const std::string& type,
                                         const std::optional<std::string>& subtype, double duration);

  // The title insets (0, 0, 0, -12) from system version 7.0 on, none before.
  [[nodiscard]] static platform::EdgeInsets titleInsetsForSystemVersion();
};

}  // namespace gamehost
