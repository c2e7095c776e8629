#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/geometry/EdgeInsets.h"
#include "platform/geometry/Size.h"
#include "platform/graphics/Color.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace platform {

class TextLayout;

// A scrolling view of a text of many lines.
//
// The plain and the attributed text are one text seen two ways, as in Label: setting the text gives it
// the view's font and text colour, and setting either of those applies it over the whole text.
//
// As a scroll view, the view shows the part of its content that its bounds cover: the content offset is
// the bounds' origin, and scrolling moves it. The text is laid out in the content from the top, wrapped
// at the bounds' width less the text's margins; the content size follows the text whenever the text,
// its style or the view's width changes, until set otherwise. As on the mobile platform, the text is drawn
// by a subview of its own, the text container, so that views sent to the back (a background picture) lie
// below the text; a text view that no shared pointer owns cannot hold subviews and draws its text itself. The content
// inset is kept for whoever scrolls the view; the view itself does not clamp the offset. The view clips to its bounds
// and is white until given another background.
class TextView : public View {
 public:
  // Between the content's edges and the text.
  static constexpr EdgeInsets kTextMargins{8.0, 5.0, 8.0, 5.0};
  // The font of a new text view.
  [[nodiscard]] static Font defaultFont() { return Font::systemFontOfSize(12.0); }

  explicit TextView(const Rect& frame = {});
  ~TextView() override;

  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<TextView>(); }

  // Never none when read: an empty view reads "".
  [[nodiscard]] std::string text() const { return text_.attributed().string(); }
  void setText(std::optional<std::string> text);
  [[nodiscard]] const AttributedString& attributedText() const { return text_.attributed(); }
  // None empties the view.
  void setAttributedText(std::optional<AttributedString> text);
  [[nodiscard]] const Font& font() const { return text_.font(); }
  void setFont(const Font& font);
  [[nodiscard]] Color textColor() const { return text_.color(); }
  // None gives black.
  void setTextColor(std::optional<Color> color);
  [[nodiscard]] TextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(TextAlignment alignment);
  [[nodiscard]] bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }

  [[nodiscard]] EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& insets) { contentInset_ = insets; }
  [[nodiscard]] Size contentSize() const { return contentSize_; }
  void setContentSize(Size size) { contentSize_ = size; }
  [[nodiscard]] Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);

  // Fits the content size to the text at the new width.
  void layoutSubviews() override;
  void draw(cairo_t* context) const override;

 private:
  class TextContainer;

  // Draws the lines in the content's space.
  void drawText(cairo_t* context) const;
  // Adds the text container in front of the subviews once a shared pointer owns the view, so that a
  // background picture installed before the text still lies below it.
  void attachTextContainer();
  // After any change of what the text's lines are.
  void textChanged();
  [[nodiscard]] double textWidth() const;

  StyledText text_{defaultFont(), Color::black()};
  TextAlignment textAlignment_ = TextAlignment::Natural;
  bool editable_ = true;
  EdgeInsets contentInset_;
  Size contentSize_;
  std::shared_ptr<TextContainer> textContainer_;
};

}  // namespace platform
