#pragma once
#include <cairo.h>

#include <cstddef>

#include "platform/geometry/Rect.h"

namespace platform {

class Image;

// Draws a stretchable image in a rectangle in nine parts: the four corners (the caps) at their size,
// the four edges stretched or tiled along their length, the middle both ways. Caps are whole bitmap
// pixels; caps that leave no pixel between them stretch the one pixel where the leading cap ends;
// caps wider or taller than the rectangle shrink in proportion to fit it.
class NineSliceDrawing {
 public:
  NineSliceDrawing() = delete;

  // Answers how many pieces of the bitmap it drew: a seam for tests, which see the work follow the
  // visible area rather than the rectangle's size.
  static std::size_t draw(cairo_t* context, const Image& image, const Rect& rect);
};

}  // namespace platform
