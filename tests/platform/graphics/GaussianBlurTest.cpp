/*
 * Checks GaussianBlur. outputImage returns a new image at scale 1 whose pixel extent has grown on
 * every side by extentGrowth(radius), with the radius used as the deviation in pixels. A radius of
 * zero returns a plain copy, and an extent past the limits returns null. The first test compares
 * each result with paddedThenShrunk, an OpenCV version that pads the image, blurs it at a reduced
 * size and scales it back up, allowing a difference of 2 per channel. Results are read as cv::Mat
 * headers over the cairo pixels, and some are written out as artefacts for viewing.
 */
#include "platform/graphics/GaussianBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "tests/support/ImageOps.h"

using testing_support::argbAt;
using testing_support::fill;
using testing_support::pictureOf;
using testing_support::pixelHeight;
using testing_support::pixelWidth;

namespace {

// Wraps the surface's own memory without copying, as height rows of width four-byte pixels with
// cairo's stride; the flush makes pending drawing reach that memory before it is read.
cv::Mat pixelsOf(const platform::Image& image) {
  cairo_surface_t* bitmap = image.bitmap();
  cairo_surface_flush(bitmap);
  return {cairo_image_surface_get_height(bitmap), cairo_image_surface_get_width(bitmap), CV_8UC4,
          cairo_image_surface_get_data(bitmap), static_cast<std::size_t>(cairo_image_surface_get_stride(bitmap))};
}

// The wide blur as it was made before it shrank the input first: the whole extent padded at full size,
// shrunk by ⌈σ / 12⌉, blurred there and scaled back up.
cv::Mat paddedThenShrunk(const platform::Image& input, float radius) {
  // For radius 100, extentGrowth gives 300, so a 200-pixel square pads to 800.
  const int margin = static_cast<int>(platform::GaussianBlur::extentGrowth(radius));
  cv::Mat padded;
  cv::copyMakeBorder(pixelsOf(input), padded, margin, margin, margin, margin, cv::BORDER_CONSTANT,
                     cv::Scalar::all(0));
  const double sigma = radius;
  // For σ 100, the shrink factor is ⌈100 / 12⌉ = 9, so 800 pixels shrink to 88. The smaller
  // deviation is 100 / 9 ≈ 11.1, which makes a kernel of 2 × ⌈33.3⌉ + 1 = 69.
  const double shrink = std::ceil(sigma / 12.0);
  cv::Mat small;
  cv::resize(padded, small,
             cv::Size(std::max(1, static_cast<int>(padded.cols / shrink)),
                      std::max(1, static_cast<int>(padded.rows / shrink))),
             0, 0, cv::INTER_AREA);
  const double smallSigma = sigma / shrink;
  const int kernel = 2 * static_cast<int>(std::ceil(3.0 * smallSigma)) + 1;
  cv::GaussianBlur(small, small, cv::Size(kernel, kernel), smallSigma, smallSigma, cv::BORDER_CONSTANT);
  cv::Mat output;
  // Scaling back to the padded size makes the result the same size as outputImage's grown extent,
  // which the test asserts before comparing.
  cv::resize(small, output, padded.size(), 0, 0, cv::INTER_LINEAR);
  return output;
}

TEST(GaussianBlurTest, AWideBlurShrinksBeforePaddingWithinTwoLevelsOfPaddingFirst) {
  struct Case {
    const char* name;
    std::shared_ptr<platform::Image> picture;
    float radius;
  };
  // Sharp edges and half-transparent paint, at sizes whose extents are and are not whole multiples of the
  // shrink factor.
  const auto sharp = [](int width, int height) {
    return pictureOf(width, height, [=](cairo_t* context) {
      fill(context, 0, 0, width / 2.0, height, 20, 200, 90);
      fill(context, width / 3.0, height / 4.0, width / 3.0, height / 2.0, 0, 0, 0, 0.5);
      fill(context, width - 7, 0, 7, height, 255, 255, 255);
    });
  };
  const Case cases[] = {
      {"face at 30", testing_support::photograph("face.png"), 30.0f},
      {"face at 100", testing_support::photograph("face.png"), 100.0f},
      {"no-face at 37.5", testing_support::photograph("no-face.png"), 37.5f},
      {"sharp 200 x 200 at 100", sharp(200, 200), 100.0f},
      {"sharp 201 x 133 at 250", sharp(201, 133), 250.0f},
      {"sharp 9 x 5 at 60", sharp(9, 5), 60.0f},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.picture, nullptr) << c.name;
    const auto blurred = platform::GaussianBlur::outputImage(*c.picture, c.radius);
    ASSERT_NE(blurred, nullptr) << c.name;
    testing_support::writeImageOpsArtefact(*blurred, std::string("blur-shrunk-first-") + c.name);
    const cv::Mat before = paddedThenShrunk(*c.picture, c.radius);
    const cv::Mat now = pixelsOf(*blurred);
    ASSERT_EQ(now.size(), before.size()) << c.name;
    cv::Mat difference;
    cv::absdiff(now, before, difference);
    double largest = 0;
    // The reshape to one channel lets minMaxLoc find the largest difference over all four channels
    // at once.
    cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
    EXPECT_LE(largest, 2) << c.name;
  }
}

TEST(GaussianBlurTest, TheExtentGrowsByThreeRadiiRoundedUpOnEverySide) {
  struct Case {
    float radius;
    long growth;
  };
  // Growth is ⌈3 × radius⌉ pixels, and zero for a negative or NaN radius: 0.1 → 0.3 → 1, 2.5 → 7.5
  // → 8, 10 → 30.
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
  // A radius of 2 grows the extent by 6 pixels on each side: 40 + 12 = 52 and 20 + 12 = 32.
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
  // With nothing to blur, the result is the same 6 × 4 pixels, but at scale 1 instead of the
  // picture's 2.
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
  // 200 + 2 × ⌈3 × 100⌉ = 800.
  ASSERT_EQ(pixelWidth(*blurred), 800);
  double alpha = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 800; ++x) alpha += argbAt(*blurred, x, y)[0];
  }
  // The blur spreads the alpha but should keep its sum, 200 × 200 × 255, within 5%.
  EXPECT_NEAR(alpha, 200 * 200 * 255, 200 * 200 * 255 * 0.05);
  // A square two deviations wide keeps (erf(1 / √2))² ≈ 0.466 of its alpha in the middle.
  EXPECT_NEAR(argbAt(*blurred, 400, 400)[0], 119, 6);
}

TEST(GaussianBlurTest, AnExtentPastTheLimitsGivesNone) {
  const auto square = pictureOf(10, 10, [](cairo_t* context) { fill(context, 0, 0, 10, 10, 0, 0, 0); });
  // Radius 3000 grows a 10-pixel side by 2 × 9000.
  EXPECT_EQ(platform::GaussianBlur::outputImage(*square, 3000.0f), nullptr);  // 18010 pixels a side
  EXPECT_EQ(platform::GaussianBlur::outputImage(*square, 1e30f), nullptr);
  EXPECT_EQ(platform::GaussianBlur::outputImage(*square, std::numeric_limits<float>::infinity()), nullptr);
}

}  // namespace
