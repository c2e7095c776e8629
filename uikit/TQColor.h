#pragma once
#include <optional>
#include <string>

#include "platform/graphics/Color.h"

namespace gamehost {

// The kit's colour texts: six hexadecimal digits RRGGBB, no "#" and no alpha pair.
class TQColor {
 public:
  TQColor() = delete;

  // An opaque colour from the text. Raises platform::SystemException named "Error Color" when the text
  // (none counts as empty) is not six UTF-16 units long; the digits themselves are not checked.
  [[nodiscard]] static platform::Color colorWithHex(std::optional<std::string> hex);
  // Whether colorWithHex takes the text without raising: it is present and six UTF-16 units long.
  [[nodiscard]] static bool isColorTextLength(const std::optional<std::string>& hex);

  // Six lowercase hexadecimal digits of red, green and blue; the alpha is not written. A component
  // outside 0...1 is held to the nearer end, one that is not finite counts as 0.
  [[nodiscard]] static std::string colorHex(const platform::Color& color);
};

}  // namespace gamehost
