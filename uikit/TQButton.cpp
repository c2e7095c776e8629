/*
 * Helpers that copy and style platform buttons. copy makes a button of the source's own class,
 * carries over each state's title, images and colours in kCopiedStates order, and then copies the
 * insets, enabled flag, font, alignments, frame and hidden flag. The quicklySet helpers set fonts,
 * colours, titles and per-state images from names and hex texts. A missing name clears that
 * state's image, while a colour text that fails TQColor::isColorTextLength leaves the colour as it
 * was. The shorter font setters forward to fuller ones, and the regular-font setters reuse the
 * bold ones and then replace the font.
 */
#include "uikit/TQButton.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Font.h"
#include "uikit/InstanceOfOwnClass.h"
#include "uikit/StretchableAroundCentre.h"
#include "uikit/TQColor.h"

namespace gamehost {

using platform::Button;
using platform::ContentHorizontalAlignment;
using platform::ControlState;
using platform::Image;

namespace {

// The order in which a copy visits the states.
constexpr ControlState kCopiedStates[] = {ControlState::Normal,   ControlState::Highlighted, ControlState::Application,
                                          ControlState::Disabled, ControlState::Reserved,    ControlState::Selected};

// The button's value for the state, or none where it is the normal state's very object: that is the
// platform's fall-back, which the copy then keeps to its own normal value.
template <typename Value>
Value ownValue(const Button& button, Value (Button::*get)(ControlState) const, ControlState state) {
  auto value = (button.*get)(state);
  // A highlighted title equal to the normal one, for example, is copied as empty, so the copy's
  // highlighted state also falls back to its own normal title instead of holding a separate value.
  if (state != ControlState::Normal && value == (button.*get)(ControlState::Normal)) return nullptr;
  return value;
}

std::shared_ptr<Image> imageNamed(const std::optional<std::string>& name) {
  return name ? Image::imageNamed(*name) : nullptr;
}

std::shared_ptr<Image> stretchableImageNamed(const std::optional<std::string>& name) {
  // A missing name gives no image and therefore no stretchable image.
  return StretchableAroundCentre::of(imageNamed(name));
}

void setTitleColor(Button& button, const std::optional<std::string>& hex, ControlState state) {
  // A colour text that fails the length check, or none at all, leaves the title colour unchanged
  // instead of clearing it.
  if (TQColor::isColorTextLength(hex)) button.setTitleColor(TQColor::colorWithHex(hex), state);
}

}  // namespace

std::shared_ptr<Button> TQButton::copy(const Button& button) {
  // Of the receiver's class: a button's new instance is a button of its type.
  auto copy = std::static_pointer_cast<Button>(InstanceOfOwnClass::of(button));
  for (const auto state : kCopiedStates) {
    // Every state is set, empty values included, so a state that falls back on the source also
    // falls back on the copy.
    copy->setTitle(ownValue(button, &Button::titleForState, state), state);
    copy->setBackgroundImage(ownValue(button, &Button::backgroundImageForState, state), state);
    copy->setImage(ownValue(button, &Button::imageForState, state), state);
    copy->setTitleColor(ownValue(button, &Button::titleColorForState, state), state);
    copy->setTitleShadowColor(ownValue(button, &Button::titleShadowColorForState, state), state);
  }
  copy->setTitleEdgeInsets(button.titleEdgeInsets());
  copy->setImageEdgeInsets(button.imageEdgeInsets());
  copy->setEnabled(button.isEnabled());
  // The title label's font is copied on its own because it is not a per-state value.
  copy->titleLabel()->setFont(button.titleLabel()->font());
  copy->setContentVerticalAlignment(button.contentVerticalAlignment());
  copy->setContentHorizontalAlignment(button.contentHorizontalAlignment());
  copy->setFrame(button.frame());
  copy->setHidden(button.isHidden());
  return copy;
}

void TQButton::quicklySetNormalBackgroundImageNamed(Button& button, const std::optional<std::string>& normal,
                                                    const std::optional<std::string>& highlight,
                                                    const std::optional<std::string>& selected) {
  // A name of none sets null for that state, which clears its background image.
  button.setBackgroundImage(stretchableImageNamed(normal), ControlState::Normal);
  button.setBackgroundImage(stretchableImageNamed(highlight), ControlState::Highlighted);
  button.setBackgroundImage(stretchableImageNamed(selected), ControlState::Selected);
}

void TQButton::quicklySetNormalImageNamed(Button& button, const std::optional<std::string>& normal,
                                          const std::optional<std::string>& highlight,
                                          const std::optional<std::string>& selected) {
  button.setImage(imageNamed(normal), ControlState::Normal);
  button.setImage(imageNamed(highlight), ControlState::Highlighted);
  button.setImage(imageNamed(selected), ControlState::Selected);
}

void TQButton::quicklySetBoldFontPoint(Button& button, double size, const std::optional<std::string>& textColorHex,
                                       long textAlignment) {
  button.titleLabel()->setFont(platform::Font::boldSystemFontOfSize(size));
  setTitleColor(button, textColorHex, ControlState::Normal);
  button.setContentHorizontalAlignment(contentAlignmentFor(textAlignment));
}

void TQButton::quicklySetBoldFontPoint(Button& button, double size, const std::optional<std::string>& textColorHex,
                                       long textAlignment, const std::optional<std::string>& title) {
  // Style first, then the title, which is cleared when none is given.
  quicklySetBoldFontPoint(button, size, textColorHex, textAlignment);
  quicklySetTitle(button, title);
}

void TQButton::quicklySetBoldFontPoint(Button& button, double size, long textAlignment,
                                       const std::optional<std::string>& title) {
  // No colour text is passed, so the title colour stays as it was.
  quicklySetBoldFontPoint(button, size, std::nullopt, textAlignment, title);
}

void TQButton::quicklySetFontPoint(Button& button, double size, const std::optional<std::string>& textColorHex,
                                   long textAlignment) {
  // Reuses the bold setter for colour and alignment, then overwrites its bold font with a regular
  // one of the same size.
  quicklySetBoldFontPoint(button, size, textColorHex, textAlignment);
  button.titleLabel()->setFont(platform::Font::systemFontOfSize(size));
}

void TQButton::quicklySetFontPoint(Button& button, double size, const std::optional<std::string>& textColorHex,
                                   long textAlignment, const std::optional<std::string>& title) {
  quicklySetFontPoint(button, size, textColorHex, textAlignment);
  quicklySetTitle(button, title);
}

void TQButton::quicklySetFontPoint(Button& button, double size, long textAlignment,
                                   const std::optional<std::string>& title) {
  quicklySetFontPoint(button, size, std::nullopt, textAlignment, title);
}

void TQButton::quicklySetNormalTextColorHex(Button& button, const std::optional<std::string>& normal,
                                            const std::optional<std::string>& highlighted,
                                            const std::optional<std::string>& selected) {
  setTitleColor(button, normal, ControlState::Normal);
  setTitleColor(button, highlighted, ControlState::Highlighted);
  setTitleColor(button, selected, ControlState::Selected);
}

// Centred content moves by half of a top inset that has no bottom one, hence the doubling; the
// negative side insets take each part's half of the pair's width back to the middle.
void TQButton::quicklyTopImageBottomTitleType(Button& button, long /*type*/, long padding, double topY) {
  // The type argument is not read; the layout depends only on the button's height and its normal
  // title and image, each counting as size zero when missing.
  const double height = button.bounds().size.height;
  const auto title = button.titleForState(ControlState::Normal);
  const auto image = button.imageForState(ControlState::Normal);
  const platform::Size titleSize = title ? button.titleLabel()->font().sizeOfText(*title) : platform::Size{};
  const platform::Size imageSize = image ? image->size() : platform::Size{};
  // With a button 60 high, a 20×20 image, a 40×14 title, padding 4 and topY 5: the image's top
  // inset is 2·(5 − 20) = −30, moving it up 15 from its centred top of 20 to 5. The title's top
  // inset is 2·(4 + 20 + 5 − 23) = 12, moving it down 6 from 23 to 29, just below the image and
  // the padding.
  button.setImageEdgeInsets({2 * (topY - (height - imageSize.height) / 2), 0, 0, -titleSize.width});
  button.setTitleEdgeInsets(
      {2 * (static_cast<double>(padding) + imageSize.height + topY - (height - titleSize.height) / 2), -imageSize.width,
       0, 0});
}

void TQButton::quicklySetTitle(Button& button, const std::optional<std::string>& title) {
  if (title) {
    button.setTitle(*title, ControlState::Normal);
  } else {
    // No title clears the normal state's title.
    button.setTitle(nullptr, ControlState::Normal);
  }
}

// Alignment codes 0, 1 and 2 give left, centre and right; any other, such as 3 or −1, gives Fill.
ContentHorizontalAlignment TQButton::contentAlignmentFor(long textAlignment) {
  switch (textAlignment) {
    case 0:
      return ContentHorizontalAlignment::Left;
    case 1:
      return ContentHorizontalAlignment::Center;
    case 2:
      return ContentHorizontalAlignment::Right;
    default:
      return ContentHorizontalAlignment::Fill;
  }
}

}  // namespace gamehost
