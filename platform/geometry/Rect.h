#pragma once
#include <ostream>

#include "platform/geometry/Point.h"
#include "platform/geometry/Size.h"

namespace platform {

// An origin and a size in points. A negative width or height stands for the rectangle that extends the
// other way from the origin, as `standardized` gives it.
struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}

  [[nodiscard]] double minX() const;
  [[nodiscard]] double minY() const;
  [[nodiscard]] double maxX() const;
  [[nodiscard]] double maxY() const;
  [[nodiscard]] double midX() const { return origin.x + size.width / 2.0; }
  [[nodiscard]] double midY() const { return origin.y + size.height / 2.0; }
  [[nodiscard]] Rect standardized() const;
  [[nodiscard]] bool isEmpty() const { return size.width == 0.0 || size.height == 0.0; }
  [[nodiscard]] bool contains(Point point) const;
  // The smallest rectangle that holds both points.
  [[nodiscard]] static Rect spanning(Point a, Point b);

  friend bool operator==(const Rect&, const Rect&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace platform
