/*
 * Builds colours from 8-bit components and prints them as rgba text.
 */
#include "platform/graphics/Color.h"

#include <algorithm>

namespace platform {

Color Color::fromBytes(int r, int g, int b, int a) {
  // Out-of-range bytes are clamped first, so 300 gives 1.0 and -5 gives 0.
  const auto unit = [](int v) { return std::clamp(v, 0, 255) / 255.0; };
  return {unit(r), unit(g), unit(b), unit(a)};
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

}  // namespace platform
