#pragma once
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineBreakMode.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace platform {

// A view that shows a text, plain or attributed, vertically centred in its bounds.
//
// The plain text and the attributed text are one text seen two ways, as on the mobile platform: setting
// the text replaces the attributed text by one carrying the label's font and text colour over the whole
// text; setting the attributed text makes its string the text. Setting the font or the text colour
// applies it over the whole attributed text as well. Ranges of an attributed text without a font or a
// foreground colour draw with the label's own.
//
// Lines break, truncate or are clipped at the bounds' width as the line break mode says; with one line
// (the default) the text stays on one line, and with 0 lines it takes as many as fit the bounds. A label
// takes no touches unless told to.
//
// Setting the text, the attributed text or the font reports the change to the observers of "text",
// "attributedText" or "font" (each setter its own key path only).
class Label : public View {
 public:
  explicit Label(const Rect& frame = {});

  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<Label>(); }

  [[nodiscard]] std::optional<std::string> text() const;
  void setText(std::optional<std::string> text);
  [[nodiscard]] const std::optional<AttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::optional<AttributedString> text);

  [[nodiscard]] const Font& font() const { return font_; }
  void setFont(const Font& font);
  [[nodiscard]] const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  [[nodiscard]] TextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(TextAlignment alignment);
  [[nodiscard]] LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode);
  [[nodiscard]] int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);

  void draw(cairo_t* context) const override;

 private:
  // Without reporting: the text and the attributed text each report only their own setter.
  void storeAttributedText(std::optional<AttributedString> text);
  void applyToWholeText(AttributeName name, const AttributeValue& value);

  std::optional<AttributedString> attributedText_;
  Font font_ = Font::systemFontOfSize(17.0);
  Color textColor_ = Color::black();
  TextAlignment textAlignment_ = TextAlignment::Natural;
  LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
  int numberOfLines_ = 1;
};

}  // namespace platform
