/*
 * Does the arithmetic of the row-vector transform. concat multiplies matrices so that `this` acts
 * first, and inverted solves the 2×2 part and then undoes the translation. The apply overloads map
 * points, sizes (with no translation) and rectangles (as the bounding box of the four corners).
 */
#include "platform/geometry/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

AffineTransform AffineTransform::makeRotation(double radians) {
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  return {cosine, sine, -sine, cosine, 0.0, 0.0};
}

AffineTransform AffineTransform::concat(const AffineTransform& n) const {
  // Example: translation (5, 0) then scale 2 gives a = 2 and tx = 5·2 = 10, so (1, 0) goes to 12,
  // just as (1, 0) → (6, 0) → (12, 0).
  return {a * n.a + b * n.c,         a * n.b + b * n.d,         c * n.a + d * n.c,
          c * n.b + d * n.d,         tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

std::optional<AffineTransform> AffineTransform::inverted() const {
  const double determinant = a * d - b * c;
  // A determinant that is infinite or NaN is refused as well as a zero one.
  if (determinant == 0.0 || !std::isfinite(determinant)) return std::nullopt;
  // For scale (2, 4) the determinant is 8, so ia = 4/8 = 0.5 and id = 2/8 = 0.25.
  const double ia = d / determinant;
  const double ib = -b / determinant;
  const double ic = -c / determinant;
  const double id = a / determinant;
  return AffineTransform{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Size AffineTransform::apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

Rect AffineTransform::apply(const Rect& rect) const {
  const Rect r = rect.standardized();
  // Any corner can end up at an extreme. A quarter turn maps the corners of (0, 0, 2, 1) to about
  // (0, 0), (0, 2), (-1, 0) and (-1, 2), which gives the box (-1, 0, 1, 2).
  const Point corners[] = {apply(r.origin), apply(Point{r.maxX(), r.minY()}), apply(Point{r.minX(), r.maxY()}),
                           apply(Point{r.maxX(), r.maxY()})};
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

std::ostream& operator<<(std::ostream& out, const AffineTransform& t) {
  return out << "[" << t.a << ", " << t.b << ", " << t.c << ", " << t.d << ", " << t.tx << ", " << t.ty << "]";
}

}  // namespace platform
