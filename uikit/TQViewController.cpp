/*
 * Builds navigation bar buttons for a controller. makeBarButton creates a custom button with a
 * frame and a touch-up-inside action. makeTextButton adds the title, its colours through TQButton
 * and the 15-point system font, then fits the width to the title. Each public builder wraps the
 * finished button in a bar button item, installs it on the controller's navigation item and
 * returns the button. animationWithAnimationType ignores the controller and forwards to TQView on
 * the application's first window.
 */
#include "uikit/TQViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/SystemVersion.h"
#include "uikit/TQButton.h"
#include "uikit/TQView.h"

namespace gamehost {

using platform::Button;
using platform::ButtonType;
using platform::ControlEvents;
using platform::ControlState;

namespace {

constexpr double kTitleFontSize = 15.0;
constexpr double kTop = 7.0;
constexpr double kWidth = 48.0;
constexpr double kHeight = 28.0;
constexpr double kRightEdgeDistance = 64.0;
// 64 - 48 = 16. The right button ends 16 points from the screen's right edge (see
// rightStartingFrame), and the left one starts 16 points from the left edge.
constexpr double kLeftX = kRightEdgeDistance - kWidth;
constexpr double kFirstInsetVersion = 7.0;
constexpr double kTitleRightInset = -12.0;

platform::Rect rightStartingFrame() {
  // The main screen is read on each call. Example: a width of 320 gives (256, 7, 48, 28), ending
  // at 304.
  return {platform::Screen::main().bounds().size.width - kRightEdgeDistance, kTop, kWidth, kHeight};
}

constexpr platform::Rect kLeftStartingFrame{kLeftX, kTop, kWidth, kHeight};

std::shared_ptr<Button> makeBarButton(const platform::Rect& frame, const TQViewController::Selector& selector,
                                      const std::weak_ptr<platform::Object>& target) {
  auto button = Button::buttonWithType(ButtonType::Custom);
  button->setFrame(frame);
  button->addTarget(target, selector, ControlEvents::TouchUpInside);
  return button;
}

std::shared_ptr<Button> makeTextButton(const platform::Rect& frame, const std::optional<std::string>& title,
                                       const std::optional<std::string>& titleColorHex,
                                       const std::optional<std::string>& titleHighlightedColorHex,
                                       const TQViewController::Selector& selector,
                                       const std::weak_ptr<platform::Object>& target) {
  auto button = makeBarButton(frame, selector, target);
  TQButton::quicklySetTitle(*button, title);
  TQButton::quicklySetNormalTextColorHex(*button, titleColorHex, titleHighlightedColorHex, std::nullopt);
  // The font is set before the width is measured below, so the measurement uses 15 points.
  // Swapping these steps would size the button with the label's earlier font.
  button->titleLabel()->setFont(platform::Font::systemFontOfSize(kTitleFontSize));
  if (title) {
    // Only the width changes; origin and height keep the starting frame. Without a title the width
    // stays 48 and no inset is applied.
    TQView::quicklySetWidth(*button, button->titleLabel()->font().sizeOfText(*title).width);
    button->setTitleEdgeInsets(TQViewController::titleInsetsForSystemVersion());
  }
  return button;
}

std::shared_ptr<platform::BarButtonItem> itemFor(const std::shared_ptr<Button>& button) {
  return std::make_shared<platform::BarButtonItem>(button);
}

}  // namespace

platform::EdgeInsets TQViewController::titleInsetsForSystemVersion() {
  // Example: a system version of 6.1 gives a right inset of 0, while 7.0 or later gives -12.
  return {0.0, 0.0, 0.0, system_version::doubleValue() >= kFirstInsetVersion ? kTitleRightInset : 0.0};
}

std::shared_ptr<Button> TQViewController::quicklyCreateRightItemWithTitle(
    const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& title,
    const std::optional<std::string>& titleColorHex, const std::optional<std::string>& titleHighlightedColorHex,
    const Selector& selector, const std::weak_ptr<platform::Object>& target) {
  if (!controller) return nullptr;
  auto button =
      makeTextButton(rightStartingFrame(), title, titleColorHex, titleHighlightedColorHex, selector, target);
  controller->navigationItem()->setRightBarButtonItem(itemFor(button));
  return button;
}

std::shared_ptr<Button> TQViewController::quicklyCreateRightItemWithTitle(
    const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& title,
    const std::optional<std::string>& titleColorHex, const std::optional<std::string>& titleHighlightedColorHex,
    const Selector& selector) {
  // The controller itself becomes the target, passed on as a weak reference.
  return quicklyCreateRightItemWithTitle(controller, title, titleColorHex, titleHighlightedColorHex, selector,
                                         controller);
}

std::shared_ptr<Button> TQViewController::quicklyCreateRightButtonWithImageName(
    const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& imageName,
    const std::optional<std::string>& highlightedImageName, const Selector& selector) {
  if (!controller) return nullptr;
  // A missing name leaves the image null, which makes the width below 0.
  const auto image = imageName ? platform::Image::imageNamed(*imageName) : nullptr;
  auto button = makeBarButton(rightStartingFrame(), selector, controller);
  button->setImage(image, ControlState::Normal);
  if (highlightedImageName && !highlightedImageName->empty()) {
    button->setImage(platform::Image::imageNamed(*highlightedImageName), ControlState::Highlighted);
  }
  // These are the same title font and insets as the text buttons use, so a title later set on the
  // returned button matches theirs.
  button->titleLabel()->setFont(platform::Font::systemFontOfSize(kTitleFontSize));
  TQView::quicklySetWidth(*button, image ? image->size().width : 0.0);
  button->setTitleEdgeInsets(titleInsetsForSystemVersion());
  controller->navigationItem()->setRightBarButtonItem(itemFor(button));
  return button;
}

std::shared_ptr<Button> TQViewController::quicklyCreateLeftItemWithTitle(
    const std::shared_ptr<platform::ViewControllerBase>& controller, const std::optional<std::string>& title,
    const std::optional<std::string>& titleColorHex, const std::optional<std::string>& titleHighlightedColorHex,
    const Selector& selector) {
  if (!controller) return nullptr;
  auto button =
      makeTextButton(kLeftStartingFrame, title, titleColorHex, titleHighlightedColorHex, selector, controller);
  controller->navigationItem()->setLeftBarButtonItem(itemFor(button));
  return button;
}

void TQViewController::animationWithAnimationType(const platform::ViewControllerBase&, const std::string& type,
                                                  const std::optional<std::string>& subtype, double duration) {
  const auto windows = platform::Application::shared().windows();
  // Without any window there is nothing to animate, so the call ends here.
  if (windows.empty()) return;
  TQView::playAnimationWithAnimationType(windows.front(), type, subtype, duration);
}

}  // namespace gamehost
