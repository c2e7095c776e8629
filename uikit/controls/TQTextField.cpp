/*
 * Draws the field's own placeholder and reserves room for paddings and side views.
 * drawPlaceholderInRect measures the first placeholder through measurePlaceholderText. It then
 * picks x from placeholderAlignment_ and y from placeholderVerticalAlignment_, and passes each
 * text to drawPlaceholderText. That method lays the text out on one line, in the placeholder font
 * and colour, and draws it into the cairo context. textRectForBounds subtracts the paddings and
 * side-view widths, and editingRectForBounds returns the same rectangle. Both style setters apply
 * the text style through TQTextFieldStyle, then share applyPlaceholderStyle for alignment, colour,
 * bold font and text.
 */
#include "uikit/controls/TQTextField.h"

#include <cairo.h>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "uikit/TQColor.h"
#include "uikit/TQTextFieldStyle.h"

namespace gamehost {
namespace {

using platform::Rect;
using platform::Size;

// Twice a padding as the 32-bit integer it was declared as: wraps instead of overflowing.
double doubled(std::int32_t padding) { return static_cast<std::int32_t>(2u * static_cast<std::uint32_t>(padding)); }

// A missing side view takes no width.
double sideViewWidth(const std::shared_ptr<platform::View>& view) { return view ? view->bounds().size.width : 0.0; }

// One line and one paragraph, so a placeholder never wraps onto a second line.
platform::TextLayout::Options oneLine() {
  platform::TextLayout::Options options;
  options.maximumLines = 1;
  options.singleParagraph = true;
  return options;
}

}  // namespace

TQTextField::TQTextField(const Rect& frame) : TextField(frame) {
  // Replaces the member default colour; the 12-point bold font and the middle vertical place
  // repeat the defaults.
  placeholderColor_ = TQColor::colorWithHex("abc0c6");
  placeholderFont_ = platform::Font::boldSystemFontOfSize(12.0);
  placeholderVerticalAlignment_ = kPlaceholderMiddle;
  setContentVerticalAlignment(platform::ContentVerticalAlignment::Center);
}

void TQTextField::drawPlaceholderInRect(cairo_t* context, const Rect& rect) const {
  const double width = rect.size.width;
  const double height = rect.size.height;
  const std::optional<std::string> first = placeholder();
  const Size size = first ? measurePlaceholderText(*first) : Size{};

  double x = 0.0;
  // With a width of 200 and text 80 wide, right gives x 120, centre gives 60, and left or any
  // other value gives 0.
  if (placeholderAlignment_ == kPlaceholderRight) {
    x = width - size.width;
  } else if (placeholderAlignment_ == kPlaceholderCentre) {
    x = (width - size.width) * 0.5;
  }
  // Bottom is the fall-through case. With a height of 30 and text 14 high, y is 16 at the bottom,
  // 8 in the middle and 0 at the top.
  double y = height - size.height;
  if (placeholderVerticalAlignment_ == kPlaceholderMiddle) {
    y = (height - size.height) * 0.5;
  } else if (placeholderVerticalAlignment_ == kPlaceholderTop) {
    y = 0.0;
  }
  // With no placeholder, no first text is drawn, but lastPlaceholder is still drawn at the y
  // computed from a zero size.
  if (first) drawPlaceholderText(context, *first, {x, y, size.width, size.height});

  // On the first text's line whatever its alignment; the two may overlap.
  if (lastPlaceholder_) {
    const Size last = measurePlaceholderText(*lastPlaceholder_);
    // Right-aligned by its own width: with a width of 200 and a text 50 wide, it starts at x 150.
    drawPlaceholderText(context, *lastPlaceholder_, {width - last.width, y, last.width, last.height});
  }
}

// Rounded up to whole points, as every one-line measure of the platform is.
Size TQTextField::measurePlaceholderText(const std::string& text) const { return placeholderFont_.sizeOfText(text); }

void TQTextField::drawPlaceholderText(cairo_t* context, const std::string& text, const Rect& rect) const {
  auto options = oneLine();
  // The layout width is the measured text width passed in the rectangle; only the rectangle's
  // origin is used to draw.
  options.width = rect.size.width;
  const platform::TextLayout layout(platform::AttributedString(text), placeholderFont_, placeholderColor_, options);
  layout.draw(context, rect.origin);
}

Rect TQTextField::textRectForBounds(const Rect& bounds) const {
  const double left = sideViewWidth(leftView());
  const double right = sideViewWidth(rightView());
  // With bounds 200 wide, a horizontal padding of 10, a left view 30 wide and no right view, x is
  // origin + 40 and the width is 200 - 20 - 30 = 150. The height loses twice the vertical padding
  // in the same way.
  return {bounds.origin.x + horizontalPadding_ + left, bounds.origin.y + verticalPadding_,
          bounds.size.width - doubled(horizontalPadding_) - left - right,
          bounds.size.height - doubled(verticalPadding_)};
}

Rect TQTextField::editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

void TQTextField::quicklySetBoldFontPoint(double size, const std::optional<std::string>& textColorHex,
                                          const std::optional<std::string>& placeholderColorHex,
                                          std::optional<std::string> placeholder, platform::TextAlignment alignment) {
  TQTextFieldStyle::quicklySetBoldFontPoint(*this, size, textColorHex, alignment);
  applyPlaceholderStyle(size, placeholderColorHex, std::move(placeholder), alignment);
}

void TQTextField::quicklySetFontPoint(double size, const std::optional<std::string>& textColorHex,
                                      const std::optional<std::string>& placeholderColorHex,
                                      std::optional<std::string> placeholder, platform::TextAlignment alignment) {
  TQTextFieldStyle::quicklySetFontPoint(*this, size, textColorHex, alignment);
  applyPlaceholderStyle(size, placeholderColorHex, std::move(placeholder), alignment);
}

void TQTextField::applyPlaceholderStyle(double size, const std::optional<std::string>& placeholderColorHex,
                                        std::optional<std::string> placeholder, platform::TextAlignment alignment) {
  // The text alignments number left, centre and right as the placeholder's do, so both line up alike.
  placeholderAlignment_ = static_cast<std::int64_t>(alignment);
  // A malformed colour text raises here, after the alignment is stored; the font and placeholder
  // text then keep their earlier values.
  placeholderColor_ = TQColor::colorWithHex(placeholderColorHex);
  // Bold at the text's size, whichever style setter called.
  placeholderFont_ = platform::Font::boldSystemFontOfSize(size);
  // Stored through the platform's setter, which drawPlaceholderInRect reads back through
  // placeholder().
  setPlaceholder(std::move(placeholder));
}

}  // namespace gamehost
