/*
 * Paints a text field's border or background, one line of its text and the clear button with
 * Cairo. Style, background image, font and alignment are read from the field passed at
 * construction, and every rectangle comes from the caller. Text goes through TextLayout, limited
 * to one line in a single paragraph.
 */
#include "platform/ui/TextFieldRenderer.h"

#include <cmath>

#include "platform/graphics/BezierPath.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

constexpr double kRoundedRectRadius = 5.0;

// A one-point line along the inside of the rectangle: Cairo strokes centred on the path.
Rect strokeRect(const Rect& rect) {
  // A one-point stroke centred on a path at a half point covers whole pixels: 0,0,100,30 becomes
  // 0.5,0.5,99,29.
  return {rect.origin.x + 0.5, rect.origin.y + 0.5, rect.size.width - 1.0, rect.size.height - 1.0};
}

}  // namespace

void TextFieldRenderer::drawBorder(cairo_t* context, const Rect& rect) const {
  const TextBorderStyle style = field_.borderStyle();
  // The image goes first so the border lies over it; the rounded style fills white over the whole
  // path, so the image is skipped there.
  if (style != TextBorderStyle::RoundedRect && field_.background()) field_.background()->drawInRect(context, rect);
  switch (style) {
    case TextBorderStyle::None:
      return;
    case TextBorderStyle::Line:
      cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
      break;
    case TextBorderStyle::Bezel:
      cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
      break;
    case TextBorderStyle::RoundedRect: {
      BezierPath::bezierPathWithRoundedRect(strokeRect(rect), kRoundedRectRadius).appendTo(context);
      cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
      // The fill keeps the path so that the same outline is stroked next.
      cairo_fill_preserve(context);
      cairo_set_source_rgb(context, 0.8, 0.8, 0.8);
      cairo_set_line_width(context, 1.0);
      cairo_stroke(context);
      return;
    }
  }
  // Line and Bezel only pick a colour in the switch, then share this square stroke.
  cairo_set_line_width(context, 1.0);
  const Rect line = strokeRect(rect);
  cairo_rectangle(context, line.origin.x, line.origin.y, line.size.width, line.size.height);
  cairo_stroke(context);
}

void TextFieldRenderer::drawLine(cairo_t* context, const AttributedString& text, const Color& color,
                                 LineBreakMode mode, const Rect& rect) const {
  TextLayout::Options options;
  // Only a width is given: with Clip the line stays unbroken and is cut at the edge, with
  // TruncateTail Pango ellipsizes it at this width.
  options.width = rect.size.width;
  options.alignment = field_.textAlignment();
  options.lineBreakMode = mode;
  options.maximumLines = 1;
  options.singleParagraph = true;
  const TextLayout layout(text, field_.font(), color, options);
  cairo_save(context);
  cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_clip(context);
  layout.draw(context, {rect.origin.x, rect.origin.y + (rect.size.height - layout.size().height) / 2.0});
  cairo_restore(context);
}

void TextFieldRenderer::drawClearButton(cairo_t* context, const Rect& rect) {
  // For a 19-point button the radius is 9.5 and each arm of the cross reaches 3.8 from the centre.
  const double cx = rect.midX(), cy = rect.midY(), radius = rect.size.width / 2.0;
  cairo_set_source_rgb(context, 0.7, 0.7, 0.7);
  cairo_arc(context, cx, cy, radius, 0.0, 2.0 * M_PI);
  cairo_fill(context);
  const double arm = radius * 0.4;
  cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
  cairo_set_line_width(context, 1.5);
  cairo_move_to(context, cx - arm, cy - arm);
  cairo_line_to(context, cx + arm, cy + arm);
  cairo_move_to(context, cx + arm, cy - arm);
  cairo_line_to(context, cx - arm, cy + arm);
  cairo_stroke(context);
}

}  // namespace platform
