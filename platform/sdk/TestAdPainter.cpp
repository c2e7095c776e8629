/*
 * Draws the test banner with cairo inside a save/restore pair, so the source colour and line width
 * it sets do not reach the caller. The fill comes first, then the border stroked over its edge,
 * then the text laid out by Pango on top of both.
 */
#include "platform/sdk/TestAdPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace platform {
namespace {

constexpr Color kTextColor = Color::rgba(0.2, 0.2, 0.2);
constexpr double kTextMargin = 8.0;
constexpr double kLargestFontSize = 14.0;

void setSource(cairo_t* context, Color color) {
  cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

void showCentredLine(cairo_t* context, const Rect& rect, const std::string& text) {
  PangoLayout* layout = pango_cairo_create_layout(context);
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  // In user-space units, so the text keeps its size relative to the banner at every scale.
  pango_font_description_set_absolute_size(font, std::min(kLargestFontSize, rect.size.height * 0.4) * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  // The line may use the banner width minus a margin on each side, clamped at 0: a 320-wide banner
  // gives 304, in Pango units.
  pango_layout_set_width(layout, static_cast<int>(std::max(0.0, rect.size.width - 2 * kTextMargin) * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  int width = 0;
  int height = 0;
  pango_layout_get_size(layout, &width, &height);
  setSource(context, kTextColor);
  // The layout is centre-aligned within its own width, so it starts at the left margin;
  // vertically, its height in user units is centred in the banner.
  cairo_move_to(context, rect.origin.x + kTextMargin,
                rect.origin.y + (rect.size.height - static_cast<double>(height) / PANGO_SCALE) / 2.0);
  pango_cairo_show_layout(context, layout);
  g_object_unref(layout);
}

}  // namespace

void TestAdPainter::paint(cairo_t* context, const Rect& rect, Color fill, Color border, const std::string& text) {
  cairo_save(context);
  setSource(context, fill);
  cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_fill(context);
  setSource(context, border);
  cairo_set_line_width(context, kBorderWidth);
  // A stroke straddles its path, so insetting by half the width keeps the whole border inside: on
  // a 100-wide banner the path runs from 1 to 99 and the line covers 0 to 100.
  const double inset = kBorderWidth / 2.0;
  cairo_rectangle(context, rect.origin.x + inset, rect.origin.y + inset, rect.size.width - kBorderWidth,
                  rect.size.height - kBorderWidth);
  cairo_stroke(context);
  showCentredLine(context, rect, text);
  cairo_restore(context);
}

}  // namespace platform
