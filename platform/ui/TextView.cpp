/*
 * Lays out and draws a text view's text with TextLayout. A change of text, font, colour or
 * alignment, or a layoutSubviews after a size change, runs textChanged. It measures the text
 * wrapped at textWidth and sets the content size from it. Once a shared pointer owns the view, the
 * text container draws the text by calling back into drawText; until then the view's own draw
 * does.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

TextLayout::Options wrappedAt(double width, TextAlignment alignment) {
  TextLayout::Options options;
  options.width = width;
  options.alignment = alignment;
  options.lineBreakMode = LineBreakMode::WordWrap;
  return options;
}

}  // namespace

// Draws its text view's lines over whatever lies behind it among the text view's subviews.
class TextView::TextContainer : public View {
 public:
  // Hit testing passes over the container, so touches reach the views behind it or the text view
  // itself.
  TextContainer() { setUserInteractionEnabled(false); }

  void draw(cairo_t* context) const override {
    // Draws nothing once it has been moved out of its text view.
    if (const auto owner = std::dynamic_pointer_cast<TextView>(superview())) owner->drawText(context);
  }
};

TextView::TextView(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::white());
  setClipsToBounds(true);
  textChanged();
}

TextView::~TextView() = default;

void TextView::setText(std::optional<std::string> text) {
  text_.setPlain(std::move(text));
  textChanged();
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
  text_.setAttributed(std::move(text));
  textChanged();
}

void TextView::setFont(const Font& font) {
  text_.setFont(font);
  textChanged();
}

void TextView::setTextColor(std::optional<Color> color) {
  text_.setColor(color);
  textChanged();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  textAlignment_ = alignment;
  textChanged();
}

void TextView::setContentOffset(Point offset) {
  Rect moved = bounds();
  moved.origin = offset;
  setBounds(moved);
}

double TextView::textWidth() const {
  // Never negative, even for a view narrower than its margins.
  return std::max(0.0, bounds().size.width - kTextMargins.left - kTextMargins.right);
}

void TextView::textChanged() {
  // Held because setFrame and addSubview below ask the window to redisplay.
  const auto alive = keepAlive();
  const TextLayout layout(text_.attributed(), text_.font(), text_.color(), wrappedAt(textWidth(), textAlignment_));
  contentSize_ = {bounds().size.width, layout.size().height + kTextMargins.top + kTextMargins.bottom};
  attachTextContainer();
  if (textContainer_) textContainer_->setFrame({{0, 0}, contentSize_});
  setNeedsDisplay();
}

void TextView::attachTextContainer() {
  // During construction no shared pointer owns the view yet, so the container is added by a later
  // textChanged, such as the one from layoutSubviews.
  if (textContainer_ || weak_from_this().expired()) return;
  textContainer_ = std::make_shared<TextContainer>();
  addSubview(textContainer_);
}

void TextView::layoutSubviews() { textChanged(); }

void TextView::draw(cairo_t* context) const {
  // With a container the text is drawn there, so drawing it here too would show it twice.
  if (!textContainer_) drawText(context);
}

void TextView::drawText(cairo_t* context) const {
  if (text_.attributed().length() == 0) return;
  const TextLayout layout(text_.attributed(), text_.font(), text_.color(), wrappedAt(textWidth(), textAlignment_));
  layout.draw(context, {kTextMargins.left, kTextMargins.top});
}

}  // namespace platform
