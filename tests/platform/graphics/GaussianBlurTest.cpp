#include "platform/graphics/GaussianBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/ImageOps.h"

using testing_support::argbAt;
using testing_support::fill;
using testing_support::pictureOf;
using testing_support::pixelHeight;
using testing_support::pixelWidth;

namespace {

TEST(GaussianBlurTest, TheExtentGrowsByThreeRadiiRoundedUpOnEverySide) {
  struct Case {
    float radius;
    long growth;
  };
  const Case cases[] = {{0.0f, 0}, {-4.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
                        {0.1f, 1}, {2.5f, 8},  {10.0f, 30}};
  for (const auto& c : cases) EXPECT_EQ(platform::GaussianBlur::extentGrowth(c.radius), c.growth) << c.radius;
}

TEST(GaussianBlurTest, BlursAcrossTheGrownExtentAtScaleOne) {
  // 40 × 20 white pixels at scale 2, blurred by 2 pixels.
  const auto white = pictureOf(40, 20, [](cairo_t* context) { fill(context, 0, 0, 40, 20, 255, 255, 255); }, 2.0);
  const auto blurred = platform::GaussianBlur::outputImage(*white, 2.0f);
  ASSERT_NE(blurred, nullptr);
  testing_support::writeImageOpsArtefact(*blurred, "blur-white-40x20-radius-2");

  EXPECT_EQ(blurred->scale(), 1.0);
  EXPECT_EQ(pixelWidth(*blurred), 52);
  EXPECT_EQ(pixelHeight(*blurred), 32);
  EXPECT_EQ(argbAt(*blurred, 26, 16)[0], 255);    // the middle stays opaque
  EXPECT_EQ(argbAt(*blurred, 0, 0)[0], 0);        // the far corner of the margin is clear
  // Either side of the input's left edge (x 6): Φ(±0.5 / 2) of full alpha, a deviation of 2 pixels.
  EXPECT_NEAR(argbAt(*blurred, 6, 16)[0], 153, 2);
  EXPECT_NEAR(argbAt(*blurred, 5, 16)[0], 102, 2);
  EXPECT_GT(argbAt(*blurred, 2, 16)[0], 0);  // spread into the margin
}

TEST(GaussianBlurTest, ARadiusOfZeroCopiesTheBitmapAtScaleOne) {
  const auto picture = pictureOf(6, 4, [](cairo_t* context) { fill(context, 1, 1, 2, 2, 200, 30, 40); }, 2.0);
  const auto copy = platform::GaussianBlur::outputImage(*picture, 0.0f);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->scale(), 1.0);
  ASSERT_EQ(pixelWidth(*copy), 6);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(argbAt(*copy, x, y), argbAt(*picture, x, y)) << x << "," << y;
  }
}

TEST(GaussianBlurTest, AWideBlurKeepsTheAmountOfPaintAndTheGaussianShape) {
  const auto square = pictureOf(200, 200, [](cairo_t* context) { fill(context, 0, 0, 200, 200, 0, 0, 0); });
  const auto blurred = platform::GaussianBlur::outputImage(*square, 100.0f);
  ASSERT_NE(blurred, nullptr);
  testing_support::writeImageOpsArtefact(*blurred, "blur-square-200-radius-100");
  ASSERT_EQ(pixelWidth(*blurred), 800);
  double alpha = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 800; ++x) alpha += argbAt(*blurred, x, y)[0];
  }
  EXPECT_NEAR(alpha, 200 * 200 * 255, 200 * 200 * 255 * 0.05);
  // A square two deviations wide keeps (erf(1 / √2))² ≈ 0.466 of its alpha in the middle.
  EXPECT_NEAR(argbAt(*blurred, 400, 400)[0], 119, 6);
}

TEST(GaussianBlurTest, AnExtentPastTheLimitsGivesNone) {
  const auto square = pictureOf(10, 10, [](cairo_t* context) { fill(context, 0, 0, 10, 10, 0, 0, 0); });
  EXPECT_EQ(platform::GaussianBlur::outputImage(*square, 3000.0f), nullptr);  // 18010 pixels a side
  EXPECT_EQ(platform::GaussianBlur::outputImage(*square, 1e30f), nullptr);
  EXPECT_EQ(platform::GaussianBlur::outputImage(*square, std::numeric_limits<float>::infinity()), nullptr);
}

}  // namespace
