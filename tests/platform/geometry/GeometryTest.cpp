/*
 * Checks that Rect standardises a negative size and uses half-open containment, that
 * AffineTransform concatenation applies the receiver first and can be inverted, and that a rect
 * mapped through a rotation becomes the bounding box of its four corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geometry/AffineTransform.h"
#include "platform/geometry/Rect.h"

using platform::AffineTransform;
using platform::Point;
using platform::Rect;

TEST(Geometry, RectWithNegativeSizeStandardizesToTheSameArea) {
  const Rect r(10, 20, -4, -6);
  // Width −4 from x 10 spans x 6 to 10, and height −6 from y 20 spans y 14 to 20, so the
  // standardised origin is (6, 14) with size 4 × 6.
  EXPECT_EQ(r.standardized(), Rect(6, 14, 4, 6));
  EXPECT_TRUE(r.contains({7, 15}));
  EXPECT_FALSE(r.contains({10, 20})) << "the far edges are outside";
}

TEST(Geometry, TransformsComposeInOrderAndInvert) {
  const auto scaleThenMove = AffineTransform::makeScale(2, 3).concat(AffineTransform::makeTranslation(10, 0));
  // The scale runs first, then the translation: (1, 1) scales to (2, 3), then moves 10 right to
  // (12, 3).
  EXPECT_EQ(scaleThenMove.apply(Point{1, 1}), (Point{12, 3}));
  const auto inverse = scaleThenMove.inverted();
  ASSERT_TRUE(inverse);
  EXPECT_EQ(inverse->apply(Point{12, 3}), (Point{1, 1}));
  EXPECT_FALSE(AffineTransform::makeScale(1, 0).inverted()) << "a flattening transform has no inverse";
}

TEST(Geometry, TransformedRectIsTheBoundingBoxOfItsCorners) {
  // A quarter turn maps (x, y) to (−y, x), so the corners (0, 0), (4, 0), (0, 2) and (4, 2) land
  // on (0, 0), (0, 4), (−2, 0) and (−2, 4), which span x −2 to 0 and y 0 to 4.
  const Rect rotated = AffineTransform::makeRotation(std::numbers::pi / 2).apply(Rect(0, 0, 4, 2));
  EXPECT_NEAR(rotated.origin.x, -2, 1e-9);
  EXPECT_NEAR(rotated.origin.y, 0, 1e-9);
  EXPECT_NEAR(rotated.size.width, 2, 1e-9);
  EXPECT_NEAR(rotated.size.height, 4, 1e-9);
}
