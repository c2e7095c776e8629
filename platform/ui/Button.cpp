/*
 * Implements a button that keeps its title, image, background image and colours per control state,
 * in a map keyed by the exact state, falling back to the normal state's object when a state has no
 * value of its own. Every setter stores the value and calls updateContent, which pushes the
 * current state's title, colour and image into the title label and image view, hides any part that
 * has nothing to show, lays the parts out and asks for redisplay. Layout treats the image and
 * title as one pair placed by the content alignments, clamps the title's width, and positions each
 * part within its own inset area. Layout runs again at each draw, so changes made straight to the
 * label or the frame still show.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Where a part of `size` starts along one axis of `area` when the pair of parts, `pairLength` long,
// is placed by the alignment and the part lies `offset` into the pair.
double alongPair(ContentHorizontalAlignment alignment, const Rect& area, double pairLength, double offset) {
  // With Center, an area at x 10 and 100 wide, and a pair 40 wide, the pair starts at 10 + 30 =
  // 40; a title after an image 16 wide then starts at 56.
  switch (alignment) {
    case ContentHorizontalAlignment::Center:
      return area.origin.x + (area.size.width - pairLength) / 2.0 + offset;
    case ContentHorizontalAlignment::Right:
      return area.origin.x + area.size.width - pairLength + offset;
    case ContentHorizontalAlignment::Left:
    // Left and Fill both start the pair at the area's left edge.
    case ContentHorizontalAlignment::Fill:
      break;
  }
  return area.origin.x + offset;
}

// The part's top and height in `area`.
std::pair<double, double> acrossArea(ContentVerticalAlignment alignment, const Rect& area, double height) {
  // Top uses the default below; Fill stretches the part to the area's full height, ignoring its
  // own height.
  switch (alignment) {
    case ContentVerticalAlignment::Center:
      return {area.origin.y + (area.size.height - height) / 2.0, height};
    case ContentVerticalAlignment::Top:
      break;
    case ContentVerticalAlignment::Bottom:
      return {area.origin.y + area.size.height - height, height};
    case ContentVerticalAlignment::Fill:
      return {area.origin.y, area.size.height};
  }
  return {area.origin.y, height};
}

// Moving a view asks the window to redisplay, so only real moves are made: drawing lays out first.
void moveTo(View& view, const Rect& frame) {
  if (view.frame() != frame) view.setFrame(frame);
}

}  // namespace

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
  // Uses new rather than make_shared because the constructor is private.
  std::shared_ptr<Button> button(new Button(type));
  button->addSubview(button->imageView_);
  button->addSubview(button->titleLabel_);
  return button;
}

std::shared_ptr<View> Button::newInstance() const { return buttonWithType(type_); }

Button::Button(ButtonType type)
    : type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
  // The parts show the button's content; touches on them are the button's.
  titleLabel_->setUserInteractionEnabled(false);
  imageView_->setUserInteractionEnabled(false);
  titleLabel_->setFont(Font::systemFontOfSize(kTitleFontSize));
  // Only the normal state gets a colour object here, so every other state falls back to it until
  // it is given its own.
  content_[ControlState::Normal].titleColor = std::make_shared<const Color>(defaultTitleColor());
  // Shows the initial colour and hides both parts, since no title or image is set yet.
  updateContent();
}

template <typename Value>
Value Button::valueForState(Value StateContent::*field, ControlState state) const {
  // A state entry whose field is null counts as unset, so clearing a state's value restores the
  // fallback.
  if (const auto found = content_.find(state); found != content_.end() && found->second.*field) {
    return found->second.*field;
  }
  const auto normal = content_.find(ControlState::Normal);
  // Null when there is no normal entry.
  return normal == content_.end() ? nullptr : normal->second.*field;
}

template <typename Value>
void Button::setValue(Value StateContent::*field, Value value, ControlState state) {
  // operator[] creates the state's entry when it is absent; storing null leaves an entry with an
  // empty field, which valueForState treats as unset.
  content_[state].*field = std::move(value);
  updateContent();
}

std::shared_ptr<const std::string> Button::titleForState(ControlState state) const {
  return valueForState(&StateContent::title, state);
}

void Button::setTitle(std::shared_ptr<const std::string> title, ControlState state) {
  setValue(&StateContent::title, std::move(title), state);
}

void Button::setTitle(const std::string& title, ControlState state) {
  // Makes a new object on each call, so this state's title differs by pointer from the normal
  // state's even when the text is equal.
  setTitle(std::make_shared<const std::string>(title), state);
}

// This overload makes setTitle(nullptr, state) unambiguous, since nullptr would otherwise convert
// to either the shared pointer or the string.
void Button::setTitle(std::nullptr_t, ControlState state) { setTitle(std::shared_ptr<const std::string>(), state); }

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
  return valueForState(&StateContent::image, state);
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
  setValue(&StateContent::image, std::move(image), state);
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
  return valueForState(&StateContent::backgroundImage, state);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
  setValue(&StateContent::backgroundImage, std::move(image), state);
}

std::shared_ptr<const Color> Button::titleColorForState(ControlState state) const {
  return valueForState(&StateContent::titleColor, state);
}

void Button::setTitleColor(std::shared_ptr<const Color> color, ControlState state) {
  setValue(&StateContent::titleColor, std::move(color), state);
}

void Button::setTitleColor(const Color& color, ControlState state) {
  setTitleColor(std::make_shared<const Color>(color), state);
}

std::shared_ptr<const Color> Button::titleShadowColorForState(ControlState state) const {
  return valueForState(&StateContent::titleShadowColor, state);
}

void Button::setTitleShadowColor(std::shared_ptr<const Color> color, ControlState state) {
  setValue(&StateContent::titleShadowColor, std::move(color), state);
}

void Button::setTitleShadowColor(const Color& color, ControlState state) {
  setTitleShadowColor(std::make_shared<const Color>(color), state);
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentEdgeInsets_ = insets;
  // Lays out at once; parts that actually move ask for their own redisplay.
  layoutSubviews();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleEdgeInsets_ = insets;
  layoutSubviews();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageEdgeInsets_ = insets;
  layoutSubviews();
}

void Button::layoutSubviews() { placeParts(); }

// Const because it moves only the parts, so that drawing can lay out first.
void Button::placeParts() const {
  // Holds a strong reference to the button for the whole layout.
  const auto alive = keepAlive();
  // The image and title areas are each cut from this content rectangle, not from each other.
  const Rect content = contentEdgeInsets_.inset(bounds());
  const auto image = imageView_->image();
  const Size imageSize = image ? image->size() : Size{};
  const Rect imageArea = imageEdgeInsets_.inset(content);
  const Rect titleArea = titleEdgeInsets_.inset(content);

  const auto title = titleLabel_->text();
  // An absent title measures zero, so the pair is the image alone.
  Size titleSize = title ? titleLabel_->font().sizeOfText(*title) : Size{};
  // A title too long for its room is cut short; a filling one takes all of it.
  const double titleRoom = std::max(0.0, titleArea.size.width - imageSize.width);
  titleSize.width = contentHorizontalAlignment() == ContentHorizontalAlignment::Fill
                        ? titleRoom
                        : std::min(titleSize.width, titleRoom);
  // Both parts are placed with the same pair width, so the title follows the image even when their
  // areas differ by their insets.
  const double pairWidth = imageSize.width + titleSize.width;

  const auto [imageY, imageHeight] = acrossArea(contentVerticalAlignment(), imageArea, imageSize.height);
  moveTo(*imageView_,
         {alongPair(contentHorizontalAlignment(), imageArea, pairWidth, 0.0), imageY, imageSize.width, imageHeight});
  const auto [titleY, titleHeight] = acrossArea(contentVerticalAlignment(), titleArea, titleSize.height);
  // The title's offset within the pair is the image's width.
  moveTo(*titleLabel_, {alongPair(contentHorizontalAlignment(), titleArea, pairWidth, imageSize.width), titleY,
                        titleSize.width, titleHeight});
}

void Button::draw(cairo_t* context) const {
  // Lays out before drawing so that direct changes to the label's text or font, or to the frame,
  // are reflected; placeParts is const, so this const method can call it.
  placeParts();
  // The button draws only its background image, stretched over the bounds.
  if (const auto background = currentBackgroundImage()) background->drawInRect(context, bounds());
}

// A Custom button's title defaults to white and every other type's to the system blue; this is
// used when no colour is found.
Color Button::defaultTitleColor() const { return type_ == ButtonType::Custom ? Color::white() : kSystemBlue; }

// Control calls this when the enabled, selected or highlighted flag or an alignment changes, so
// the new state's content is shown.
void Button::appearanceChanged() { updateContent(); }

void Button::updateContent() {
  const auto alive = keepAlive();
  const auto title = currentTitle();
  // The label receives a copy of the text, not the shared object.
  titleLabel_->setText(title ? std::optional<std::string>(*title) : std::nullopt);
  titleLabel_->setHidden(!title);
  const auto color = currentTitleColor();
  // The colour is null only when the normal state's colour was set to null, and the type's default
  // is used then.
  titleLabel_->setTextColor(color ? *color : defaultTitleColor());
  const auto image = currentImage();
  imageView_->setImage(image);
  imageView_->setHidden(!image);
  // Layout follows the content change because the image's size and the title's width both feed
  // placeParts.
  placeParts();
  setNeedsDisplay();
}

}  // namespace platform
