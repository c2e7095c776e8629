#pragma once
#include <string>

#include "platform/geometry/Rect.h"
#include "platform/graphics/Color.h"

typedef struct _cairo cairo_t;

namespace platform {

// Paints the test ad that both networks' banner views show: the rectangle filled, a border inside
// its edge, and one line of text centred on it, cut short with an ellipsis where it does not fit.
class TestAdPainter {
 public:
  static constexpr double kBorderWidth = 2.0;

  static void paint(cairo_t* context, const Rect& rect, Color fill, Color border, const std::string& text);
};

}  // namespace platform
