/*
 * Styles labels through one shared helper. The four-argument overloads fill in truncating tail,
 * and the text overloads style first and set the text afterwards. The file also reapplies a
 * highlight to a label's attributed text and builds a plain copy of a label.
 */
#include "uikit/TQLabel.h"

#include "uikit/TQColor.h"
#include "uikit/TQTextHighlight.h"

namespace gamehost {

namespace {

using platform::Font;
using platform::Label;
using platform::LineBreakMode;
using platform::TextAlignment;

// Chooses the bold or regular system font, and whether word wrapping also sets the line count.
enum class Weight { Regular, Bold };

void applyStyle(Label& label, Weight weight, double size, const std::optional<std::string>& hex,
                TextAlignment alignment, LineBreakMode mode) {
  label.setBackgroundColor(platform::Color::clear());
  label.setFont(weight == Weight::Bold ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size));
  label.setTextColor(TQColor::colorWithHex(hex));
  label.setTextAlignment(alignment);
  label.setLineBreakMode(mode);
  if (weight == Weight::Regular && mode == LineBreakMode::WordWrap) label.setNumberOfLines(0);
}

}  // namespace

void TQLabel::quicklySetBoldFontPoint(Label& label, double size, const std::optional<std::string>& hex,
                                      TextAlignment alignment, LineBreakMode mode) {
  applyStyle(label, Weight::Bold, size, hex, alignment, mode);
}

void TQLabel::quicklySetFontPoint(Label& label, double size, const std::optional<std::string>& hex,
                                  TextAlignment alignment, LineBreakMode mode) {
  applyStyle(label, Weight::Regular, size, hex, alignment, mode);
}

void TQLabel::quicklySetBoldFontPoint(Label& label, double size, const std::optional<std::string>& hex,
                                      TextAlignment alignment) {
  // The forms without a mode pass truncating tail.
  quicklySetBoldFontPoint(label, size, hex, alignment, LineBreakMode::TruncateTail);
}

void TQLabel::quicklySetFontPoint(Label& label, double size, const std::optional<std::string>& hex,
                                  TextAlignment alignment) {
  quicklySetFontPoint(label, size, hex, alignment, LineBreakMode::TruncateTail);
}

void TQLabel::quicklySetBoldFontPoint(Label& label, double size, const std::optional<std::string>& hex,
                                      TextAlignment alignment, std::optional<std::string> text) {
  quicklySetBoldFontPoint(label, size, hex, alignment);
  // The text is set only after styling has finished, and it is moved into the label.
  label.setText(std::move(text));
}

void TQLabel::quicklySetFontPoint(Label& label, double size, const std::optional<std::string>& hex,
                                  TextAlignment alignment, std::optional<std::string> text) {
  quicklySetFontPoint(label, size, hex, alignment);
  label.setText(std::move(text));
}

void TQLabel::quicklyHighlightedTextWithRange(Label& label, platform::Range range) {
  // The label's current attributed text is passed through TQTextHighlight and set back. A label
  // without attributed text is given none.
  label.setAttributedText(TQTextHighlight::highlightedText(label.attributedText(), range));
}

std::shared_ptr<Label> TQLabel::copy(const Label& label) {
  // Only the properties below are carried over. Line break mode, number of lines and attributed
  // text are not.
  auto copy = std::make_shared<Label>(label.frame());
  copy->setText(label.text());
  copy->setTextColor(label.textColor());
  copy->setBackgroundColor(label.backgroundColor());
  copy->setTextAlignment(label.textAlignment());
  copy->setFont(label.font());
  return copy;
}

}  // namespace gamehost
