#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"

namespace gamehost {

// A text field that draws its own placeholder and insets its text.
//
// The placeholder has a font, a colour and a horizontal and vertical place of its own, and a second
// text, `lastPlaceholder`, can stand right-aligned on the same line. The text area is narrowed by the
// paddings and by the widths of both side views, whether the platform shows them or not. Setting a
// property only stores it: it counts the next time the platform draws or asks for the rectangles.
class TQTextField : public platform::TextField {
 public:
  // Horizontal place of the first placeholder; any other value counts as left.
  enum PlaceholderAlignment : std::int64_t { kPlaceholderLeft = 0, kPlaceholderCentre = 1, kPlaceholderRight = 2 };
  // Vertical place of both placeholders; any other value counts as bottom.
  enum PlaceholderVerticalAlignment : std::int64_t {
    kPlaceholderMiddle = 0,
    kPlaceholderTop = 1,
    kPlaceholderBottom = 2,
  };

  explicit TQTextField(const platform::Rect& frame = {});

  [[nodiscard]] std::shared_ptr<platform::View> newInstance() const override { return std::make_shared<TQTextField>(); }

  [[nodiscard]] std::int32_t horizontalPadding() const { return horizontalPadding_; }
  void setHorizontalPadding(std::int32_t padding) { horizontalPadding_ = padding; }
  [[nodiscard]] std::int32_t verticalPadding() const { return verticalPadding_; }
  void setVerticalPadding(std::int32_t padding) { verticalPadding_ = padding; }
  // Kept for callers that set it; the text's vertical place follows contentVerticalAlignment.
  [[nodiscard]] std::int64_t textVerticalAlignment() const { return textVerticalAlignment_; }
  void setTextVerticalAlignment(std::int64_t alignment) { textVerticalAlignment_ = alignment; }
  [[nodiscard]] const platform::Font& placeholderFont() const { return placeholderFont_; }
  void setPlaceholderFont(const platform::Font& font) { placeholderFont_ = font; }
  [[nodiscard]] const platform::Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const platform::Color& color) { placeholderColor_ = color; }
  [[nodiscard]] std::int64_t placeholderAlignment() const { return placeholderAlignment_; }
  void setPlaceholderAlignment(std::int64_t alignment) { placeholderAlignment_ = alignment; }
  [[nodiscard]] std::int64_t placeholderVerticalAlignment() const { return placeholderVerticalAlignment_; }
  void setPlaceholderVerticalAlignment(std::int64_t alignment) { placeholderVerticalAlignment_ = alignment; }
  [[nodiscard]] const std::optional<std::string>& lastPlaceholder() const { return lastPlaceholder_; }
  void setLastPlaceholder(std::optional<std::string> text) { lastPlaceholder_ = std::move(text); }

  // Draws the placeholder and `lastPlaceholder` from the rectangle's size alone; its origin is not
  // added, as the field calls this in the placeholder's own space.
  void drawPlaceholderInRect(cairo_t* context, const platform::Rect& rect) const override;
  // The bounds less the paddings on each side and less the side views' own widths.
  [[nodiscard]] platform::Rect textRectForBounds(const platform::Rect& bounds) const override;
  // Always the text rectangle, also as a subclass computes it.
  [[nodiscard]] platform::Rect editingRectForBounds(const platform::Rect& bounds) const override;

  // Text style, then placeholder alignment, colour, bold font of the same size and text. A malformed
  // colour text raises "Error Color": the text colour's before anything of the placeholder changed, the
  // placeholder colour's after the text style and the placeholder alignment were applied.
  void quicklySetBoldFontPoint(double size, const std::optional<std::string>& textColorHex,
                               const std::optional<std::string>& placeholderColorHex,
                               std::optional<std::string> placeholder, platform::TextAlignment alignment);
  // As above with the regular system font for the text; the placeholder font stays bold.
  void quicklySetFontPoint(double size, const std::optional<std::string>& textColorHex,
                           const std::optional<std::string>& placeholderColorHex,
                           std::optional<std::string> placeholder, platform::TextAlignment alignment);

 protected:
  // One line of `text` in the placeholder font: its size (whole points, rounded up), and its drawing in
  // the placeholder colour. The seams through which the placeholder's layout is seen.
  [[nodiscard]] virtual platform::Size measurePlaceholderText(const std::string& text) const;
  virtual void drawPlaceholderText(cairo_t* context, const std::string& text, const platform::Rect& rect) const;

 private:
  // The placeholder's steps after the text style of either style setter.
  void applyPlaceholderStyle(double size, const std::optional<std::string>& placeholderColorHex,
                             std::optional<std::string> placeholder, platform::TextAlignment alignment);

  std::int32_t horizontalPadding_ = 0;
  std::int32_t verticalPadding_ = 0;
  std::int64_t textVerticalAlignment_ = 0;
  platform::Font placeholderFont_ = platform::Font::boldSystemFontOfSize(12.0);
  platform::Color placeholderColor_ = platform::Color::black();
  std::int64_t placeholderAlignment_ = kPlaceholderLeft;
  std::int64_t placeholderVerticalAlignment_ = kPlaceholderMiddle;
  std::optional<std::string> lastPlaceholder_;
};

}  // namespace gamehost
