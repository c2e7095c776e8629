#pragma once
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"

namespace platform {

// The text of an editable text view, plain and attributed at once, with the view's own font and colour.
// Plain text takes the font and colour over its whole length; a new font or colour is applied over the
// whole text, whatever ranges it had before.
class StyledText {
 public:
  StyledText(const Font& font, const Color& color) : font_(font), color_(color) {}

  [[nodiscard]] const AttributedString& attributed() const { return text_; }
  // None empties the text.
  void setAttributed(std::optional<AttributedString> text) { text_ = std::move(text).value_or(AttributedString()); }
  void setPlain(std::optional<std::string> text) {
    text_ = AttributedString(std::move(text).value_or(""), plainAttributes());
  }

  [[nodiscard]] const Font& font() const { return font_; }
  void setFont(const Font& font);
  [[nodiscard]] const Color& color() const { return color_; }
  // None gives black.
  void setColor(std::optional<Color> color);

  // The attributes of plain text: the font and the colour.
  [[nodiscard]] Attributes plainAttributes() const {
    return {{AttributeName::Font, font_}, {AttributeName::ForegroundColor, color_}};
  }

 private:
  AttributedString text_;
  Font font_;
  Color color_;
};

}  // namespace platform
