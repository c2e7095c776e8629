/*
 * Styles text fields through one helper, and converts between the field's text positions and a
 * location-and-length range. Reading measures offsets from the document start. Writing steps
 * forward from that same start to both ends.
 */
#include "uikit/TQTextFieldStyle.h"

#include <cstdint>

#include "uikit/TQColor.h"

namespace gamehost {

namespace {

using platform::Font;
using platform::TextAlignment;
using platform::TextField;

void applyStyle(TextField& field, const Font& font, const std::optional<std::string>& hex, TextAlignment alignment) {
  field.setBackgroundColor(platform::Color::clear());
  field.setFont(font);
  field.setTextColor(TQColor::colorWithHex(hex));
  field.setTextAlignment(alignment);
}

}  // namespace

void TQTextFieldStyle::quicklySetBoldFontPoint(TextField& field, double size, const std::optional<std::string>& hex,
                                               TextAlignment alignment) {
  applyStyle(field, Font::boldSystemFontOfSize(size), hex, alignment);
}

void TQTextFieldStyle::quicklySetFontPoint(TextField& field, double size, const std::optional<std::string>& hex,
                                           TextAlignment alignment) {
  applyStyle(field, Font::systemFontOfSize(size), hex, alignment);
}

platform::Range TQTextFieldStyle::selectedRange(const TextField& field) {
  const auto selection = field.selectedTextRange();
  // Example: a selection from offset 3 to offset 7 gives location 3 and length 4.
  const auto location = field.offsetFromPosition(field.beginningOfDocument(), selection.start);
  const auto length = field.offsetFromPosition(selection.start, selection.end);
  return {static_cast<uint64_t>(location), static_cast<uint64_t>(length)};
}

void TQTextFieldStyle::setSelectedRange(TextField& field, platform::Range range) {
  const auto begin = field.beginningOfDocument();
  const auto start = field.positionFromPosition(begin, static_cast<int64_t>(range.location));
  // The end is counted from the beginning of the text, not from the start position. So {3,4}
  // selects positions 3 to 7.
  const auto end = field.positionFromPosition(begin, static_cast<int64_t>(range.location + range.length));
  field.setSelectedTextRange(field.textRangeFromPosition(start, end));
}

}  // namespace gamehost
