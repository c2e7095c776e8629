/*
 * Holds optional attributed text with the label's font, colour, alignment, break mode and line
 * count. Every setter marks the view for redisplay, and changes to text, attributedText and font
 * are reported to observers with their old and new values. Plain text takes the current font and
 * colour over its whole length. Later font or colour changes are applied over the whole stored
 * text. draw lays the text out in the bounds, centres it vertically and clips it to the bounds.
 */
#include "platform/ui/Label.h"

#include <cairo.h>

#include "platform/ui/TextLayout.h"

namespace platform {

// Labels ignore touches unless this is turned back on.
Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

std::optional<std::string> Label::text() const {
  if (!attributedText_) return std::nullopt;
  return attributedText_->string();
}

void Label::setText(std::optional<std::string> text) {
  const auto alive = keepAlive();
  // The old value is read before storing so observers get both values.
  auto oldText = this->text();
  if (text) {
    storeAttributedText(AttributedString(std::move(*text),
                                         {{AttributeName::Font, font_}, {AttributeName::ForegroundColor, textColor_}}));
  } else {
    storeAttributedText(std::nullopt);
  }
  didChangeValueForKey("text", oldText, this->text());
}

void Label::setAttributedText(std::optional<AttributedString> text) {
  const auto alive = keepAlive();
  auto oldText = attributedText_;
  storeAttributedText(std::move(text));
  didChangeValueForKey("attributedText", oldText, attributedText_);
}

void Label::storeAttributedText(std::optional<AttributedString> text) {
  attributedText_ = std::move(text);
  setNeedsDisplay();
}

void Label::applyToWholeText(AttributeName name, const AttributeValue& value) {
  // The range from 0 to the length covers the whole text. With no text, only a redisplay is asked
  // for.
  if (attributedText_) attributedText_->addAttribute(name, value, {0, attributedText_->length()});
  setNeedsDisplay();
}

void Label::setFont(const Font& font) {
  const auto alive = keepAlive();
  const Font oldFont = font_;
  // The stored font is the attribute for later plain text and the layout's default.
  font_ = font;
  applyToWholeText(AttributeName::Font, font);
  didChangeValueForKey("font", oldFont, font_);
}

void Label::setTextColor(const Color& color) {
  const auto alive = keepAlive();
  textColor_ = color;
  // Unlike font, colour changes are not reported to observers.
  applyToWholeText(AttributeName::ForegroundColor, color);
}

void Label::setTextAlignment(TextAlignment alignment) {
  const auto alive = keepAlive();
  textAlignment_ = alignment;
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  const auto alive = keepAlive();
  lineBreakMode_ = mode;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  const auto alive = keepAlive();
  numberOfLines_ = lines;
  setNeedsDisplay();
}

void Label::draw(cairo_t* context) const {
  // No text or empty text draws nothing.
  if (!attributedText_ || attributedText_->length() == 0) return;
  const auto box = bounds();
  TextLayout::Options options;
  options.width = box.size.width;
  options.height = box.size.height;
  options.alignment = textAlignment_;
  options.lineBreakMode = lineBreakMode_;
  options.maximumLines = numberOfLines_;
  const TextLayout layout(*attributedText_, font_, textColor_, options);

  cairo_save(context);
  cairo_rectangle(context, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_clip(context);
  // Centred vertically: a 40-point-high box with a 16-point layout starts 12 points down. A layout
  // taller than the box gets a negative offset, and the clip cuts off the overflow.
  layout.draw(context, {box.origin.x, box.origin.y + (box.size.height - layout.size().height) / 2.0});
  cairo_restore(context);
}

}  // namespace platform
