#include "platform/ui/BitmapDrawing.h"

namespace platform {

void drawBitmapBottomUp(cairo_t* context, cairo_surface_t* bitmap, const Rect& rect) {
  const int width = cairo_image_surface_get_width(bitmap);
  const int height = cairo_image_surface_get_height(bitmap);
  if (rect.isEmpty() || width == 0 || height == 0) return;  // a zero scale would break the context
  cairo_save(context);
  // Row 0 goes to the top edge (maxY in a bottom-up space), so the bitmap is mirrored once more.
  cairo_translate(context, rect.origin.x, rect.origin.y + rect.size.height);
  cairo_scale(context, rect.size.width / width, -rect.size.height / height);
  cairo_set_source_surface(context, bitmap, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
  cairo_rectangle(context, 0, 0, width, height);
  cairo_fill(context);
  cairo_restore(context);
}

}  // namespace platform
