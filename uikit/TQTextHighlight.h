#pragma once
#include <optional>

#include "platform/foundation/Range.h"
#include "platform/ui/AttributedString.h"

namespace gamehost {

// The kit's highlighted range of a text view's attributed text: white on blue.
class TQTextHighlight {
 public:
  TQTextHighlight() = delete;

  // The text with every background and foreground colour removed, then, when the range is not empty,
  // white on blue over the range. So a highlight replaces the previous one, and an empty range only
  // removes it, along with any colours other code set. A range that does not lie within the text raises
  // platform::SystemException named "NSRangeException". No text gives no text.
  [[nodiscard]] static std::optional<platform::AttributedString> highlightedText(
      std::optional<platform::AttributedString> text, platform::Range range);
};

}  // namespace gamehost
