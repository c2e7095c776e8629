/*
 * Setting the font or colour stores it and overwrites that attribute over the text's whole current
 * length, replacing any values set on its ranges.
 */
#include "platform/ui/StyledText.h"

namespace platform {

void StyledText::setFont(const Font& font) {
  font_ = font;
  text_.addAttribute(AttributeName::Font, font, {0, text_.length()});
}

void StyledText::setColor(std::optional<Color> color) {
  color_ = color.value_or(Color::black());
  text_.addAttribute(AttributeName::ForegroundColor, color_, {0, text_.length()});
}

}  // namespace platform
