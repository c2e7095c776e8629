#pragma once
#include <optional>
#include <string>

#include "platform/foundation/Range.h"
#include "platform/ui/TextField.h"

namespace gamehost {

// Text fields styled in one call, and their selection as a plain character range.
//
// The style setters apply, in this order: a clear background, the system font (bold or regular) of the
// size, the colour of the colour text, then the alignment. A colour text that is none or not six
// characters long raises "Error Color" from TQColor::colorWithHex at the third step, leaving the
// background cleared and the font set but the colour and alignment as they were.
class TQTextFieldStyle {
 public:
  TQTextFieldStyle() = delete;

  static void quicklySetBoldFontPoint(platform::TextField& field, double size, const std::optional<std::string>& hex,
                                      platform::TextAlignment alignment);
  static void quicklySetFontPoint(platform::TextField& field, double size, const std::optional<std::string>& hex,
                                  platform::TextAlignment alignment);

  // The selection's start and length in UTF-16 units, read through the field's positions.
  [[nodiscard]] static platform::Range selectedRange(const platform::TextField& field);
  // Selects from the range's location to its end, counted from the beginning of the text. The range is
  // not checked: one reaching beyond the text gives no end position, and the field keeps its selection.
  static void setSelectedRange(platform::TextField& field, platform::Range range);
};

}  // namespace gamehost
