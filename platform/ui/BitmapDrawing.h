#pragma once
#include <cairo.h>

#include "platform/ui/Rect.h"

namespace platform {

// Draws `bitmap` stretched into `rect` of a context whose user space is bottom-up (flipped, y growing
// upwards), with the bitmap's first row at the rectangle's top edge, as the mobile platform's
// bitmap drawing does: the picture stands upright in the flipped space.
void drawBitmapBottomUp(cairo_t* context, cairo_surface_t* bitmap, const Rect& rect);

}  // namespace platform
