#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Range.h"
#include "platform/ui/Label.h"

namespace gamehost {

// Labels styled in one call, highlighted ranges and plain copies.
//
// The style setters apply, in this order: a clear background, the system font (bold or regular) of the
// size, the colour of the colour text, the alignment, then the line break mode (truncating tail where
// none is given). A colour text that is none or not six characters long raises "Error Color" from
// TQColor::colorWithHex at the third step, leaving the background cleared and the font set but the
// colour, alignment, line break mode and text as they were. Only the regular setter given word wrapping
// also sets the number of lines to 0; the bold one leaves it.
class TQLabel {
 public:
  TQLabel() = delete;

  static void quicklySetBoldFontPoint(platform::Label& label, double size, const std::optional<std::string>& hex,
                                      platform::TextAlignment alignment, platform::LineBreakMode mode);
  static void quicklySetFontPoint(platform::Label& label, double size, const std::optional<std::string>& hex,
                                  platform::TextAlignment alignment, platform::LineBreakMode mode);
  static void quicklySetBoldFontPoint(platform::Label& label, double size, const std::optional<std::string>& hex,
                                      platform::TextAlignment alignment);
  static void quicklySetFontPoint(platform::Label& label, double size, const std::optional<std::string>& hex,
                                  platform::TextAlignment alignment);
  // The three-argument form, then the text.
  static void quicklySetBoldFontPoint(platform::Label& label, double size, const std::optional<std::string>& hex,
                                      platform::TextAlignment alignment, std::optional<std::string> text);
  static void quicklySetFontPoint(platform::Label& label, double size, const std::optional<std::string>& hex,
                                  platform::TextAlignment alignment, std::optional<std::string> text);

  // Marks the range of the label's text white on blue, replacing any earlier mark (TQTextHighlight).
  static void quicklyHighlightedTextWithRange(platform::Label& label, platform::Range range);

  // A new plain label, whatever the receiver's class, made with the receiver's frame, then given its
  // text, text colour, background colour, alignment and font, in this order.
  [[nodiscard]] static std::shared_ptr<platform::Label> copy(const platform::Label& label);
};

}  // namespace gamehost
