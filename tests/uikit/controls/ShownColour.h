#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "tests/support/DisplayTesting.h"

namespace gamehost {

// Whether the opaque pixel at (x, y) shows the colour 0xRRGGBB within `tolerance` per channel: the
// controls' texts are antialiased, so only their inner pixels carry the colour itself.
inline bool showsColour(cairo_surface_t* shot, int x, int y, std::uint32_t rgb, int tolerance = 3) {
  const std::uint32_t pixel = testing_support::pixelAt(shot, x, y);
  if ((pixel >> 24) != 0xFF) return false;
  for (int shift : {0, 8, 16}) {
    const int channel = static_cast<int>((pixel >> shift) & 0xFF);
    if (std::abs(channel - static_cast<int>((rgb >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

}  // namespace gamehost
