#pragma once
#include <optional>
#include <ostream>

#include "platform/geometry/Point.h"
#include "platform/geometry/Rect.h"
#include "platform/geometry/Size.h"

namespace platform {

// A 2-D affine transform in the mobile platform's row-vector form:
//   x' = a·x + c·y + tx,   y' = b·x + d·y + ty.
struct AffineTransform {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

  static constexpr AffineTransform identity() { return {}; }
  static constexpr AffineTransform makeScale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
  static constexpr AffineTransform makeTranslation(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
  static AffineTransform makeRotation(double radians);

  [[nodiscard]] bool isIdentity() const { return *this == identity(); }
  // `this` first, then `next`.
  [[nodiscard]] AffineTransform concat(const AffineTransform& next) const;
  // None when the transform flattens the plane (determinant 0).
  [[nodiscard]] std::optional<AffineTransform> inverted() const;

  [[nodiscard]] Point apply(Point point) const;
  // The linear part only: sizes do not move.
  [[nodiscard]] Size apply(Size size) const;
  // The bounding box of the transformed corners.
  [[nodiscard]] Rect apply(const Rect& rect) const;

  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

std::ostream& operator<<(std::ostream& out, const AffineTransform& t);

}  // namespace platform
