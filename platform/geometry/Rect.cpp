/*
 * Rectangle queries that allow a negative width or height. The min and max of the origin and the
 * far edge give the true extent, which standardized and contains build on.
 */
#include "platform/geometry/Rect.h"

#include <algorithm>

namespace platform {

// With x 10 and width -4, the span runs from 6 to 10.
double Rect::minX() const { return std::min(origin.x, origin.x + size.width); }
double Rect::minY() const { return std::min(origin.y, origin.y + size.height); }
double Rect::maxX() const { return std::max(origin.x, origin.x + size.width); }
double Rect::maxY() const { return std::max(origin.y, origin.y + size.height); }

Rect Rect::standardized() const { return {minX(), minY(), maxX() - minX(), maxY() - minY()}; }

bool Rect::contains(Point point) const {
  // The test is half-open: a point on the max edge is outside, and a rectangle with a zero side
  // holds no point.
  return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

Rect Rect::spanning(Point a, Point b) {
  const double x = std::min(a.x, b.x);
  const double y = std::min(a.y, b.y);
  return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
             << rect.size.height << ")";
}

}  // namespace platform
