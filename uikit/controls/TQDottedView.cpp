/*
 * Draws the dashed outline with cairo. The constructor and awakeFromNib both clear the background.
 * draw sets the colour, butt caps and 3-on-3 dashes, then uses fitsRectangle to choose between a
 * closed rectangle and a single edge line.
 */
#include "uikit/controls/TQDottedView.h"

#include <cairo.h>

namespace gamehost {

using platform::Color;

TQDottedView::TQDottedView(const platform::Rect& frame) : View(frame) { setBackgroundColor(Color::clear()); }

void TQDottedView::awakeFromNib() { setBackgroundColor(Color::clear()); }

// Example: a view 1 point wide and 40 high fails this test and gets the left-edge line.
bool TQDottedView::fitsRectangle() const { return bounds().size.height != 0.0 && bounds().size.width >= 2.0; }

// The path uses the drawn rectangle's size; the choice between outline and line uses the bounds.
void TQDottedView::draw(cairo_t* context) const {
  View::draw(context);
  const Color color = dottedColor_.value_or(Color::redColor());
  cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
  cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
  const double dashes[] = {3.0, 3.0};
  cairo_set_dash(context, dashes, 2, 0.0);

  const platform::Size size = bounds().size;
  const double w = size.width;
  const double h = size.height;
  if (fitsRectangle()) {
    // The path runs one point inside each edge: (1, 1) to (w - 1, h - 1).
    cairo_move_to(context, 1, 1);
    cairo_line_to(context, 1, h - 1);
    cairo_line_to(context, w - 1, h - 1);
    cairo_line_to(context, w - 1, 1);
    cairo_close_path(context);
  } else {
    cairo_move_to(context, 0, 0);
    // Example: a height of 0 and a width of 100 give a top line from (0, 0) to (100, 0).
    if (h >= 2.0) {
      cairo_line_to(context, 0, h);
    } else {
      cairo_line_to(context, w, 0);
    }
  }
  cairo_stroke(context);
}

}  // namespace gamehost
