/*
 * Checks that ARGBBitmapContext draws into a caller's byte buffer. Each pixel is four bytes in the
 * order alpha, red, green, blue, with colour premultiplied by alpha. Rows run top first, while
 * rectangles given to drawImage count y up from the bottom-left corner. Each test reads the buffer
 * back through bytesAt after drawing cairo pictures from the test support helpers. The last two
 * tests check that create gives null for a null buffer, for a side of zero or less, and for a
 * width whose row of 4 × width bytes passes the int range.
 */
#include "platform/graphics/ARGBBitmapContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/ImageOps.h"

using testing_support::fill;
using testing_support::pictureOf;

namespace {

// Assumes rows are packed with no padding, so pixel (x, y) starts 4 × (width × y + x) bytes in.
std::vector<int> bytesAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  const auto* pixel = pixels.data() + 4 * (width * y + x);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(ARGBBitmapContextTest, HoldsAlphaRedGreenBluePremultipliedWithTheTopRowFirst) {
  const auto picture = pictureOf(2, 2, [](cairo_t* context) {
    fill(context, 0, 0, 1, 1, 255, 0, 0);
    fill(context, 1, 0, 1, 1, 0, 0, 255, 128 / 255.0);
    fill(context, 0, 1, 2, 1, 0, 255, 0);
  });
  std::vector<std::uint8_t> pixels(2 * 2 * 4, 0);
  auto context = platform::ARGBBitmapContext::create(pixels.data(), 2, 2);
  ASSERT_NE(context, nullptr);
  context->drawImage({0, 0, 2, 2}, picture->bitmap());

  EXPECT_EQ(bytesAt(pixels, 2, 0, 0), (std::vector<int>{255, 255, 0, 0}));
  // Blue painted at alpha 128/255 gives alpha 128 and blue 255 × 128/255 = 128 once premultiplied.
  EXPECT_EQ(bytesAt(pixels, 2, 1, 0), (std::vector<int>{128, 0, 0, 128}));
  EXPECT_EQ(bytesAt(pixels, 2, 0, 1), (std::vector<int>{255, 0, 255, 0}));
  EXPECT_EQ(bytesAt(pixels, 2, 1, 1), (std::vector<int>{255, 0, 255, 0}));
}

TEST(ARGBBitmapContextTest, PlacesRectanglesFromTheBottomLeftCornerAndKeepsEarlierDrawings) {
  const auto red = pictureOf(1, 1, [](cairo_t* context) { fill(context, 0, 0, 1, 1, 255, 0, 0); });
  const auto blue = pictureOf(1, 1, [](cairo_t* context) { fill(context, 0, 0, 1, 1, 0, 0, 255); });
  std::vector<std::uint8_t> pixels(3 * 2 * 4, 0);
  auto context = platform::ARGBBitmapContext::create(pixels.data(), 3, 2);
  ASSERT_NE(context, nullptr);
  context->drawImage({0, 0, 1, 1}, red->bitmap());
  context->drawImage({2, 1, 1, 1}, blue->bitmap());

  // The rect at y 0 lands in the bottom row, buffer row 1, and the red drawn first is still there
  // after the blue.
  EXPECT_EQ(bytesAt(pixels, 3, 0, 1), (std::vector<int>{255, 255, 0, 0}));  // bottom-left
  EXPECT_EQ(bytesAt(pixels, 3, 2, 0), (std::vector<int>{255, 0, 0, 255}));  // top-right
  // Pixels no draw covered keep the zeros the buffer started with.
  EXPECT_EQ(bytesAt(pixels, 3, 0, 0), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ARGBBitmapContextTest, IsNotMadeWithoutPixelsOrWithAZeroSide) {
  std::vector<std::uint8_t> pixels(16, 0);
  EXPECT_EQ(platform::ARGBBitmapContext::create(nullptr, 2, 2), nullptr);
  EXPECT_EQ(platform::ARGBBitmapContext::create(pixels.data(), 0, 2), nullptr);
  EXPECT_EQ(platform::ARGBBitmapContext::create(pixels.data(), 2, -1), nullptr);
}

// Rows of 4 × width bytes must fit in an int; the pixels are never touched for a width that does not.
TEST(ARGBBitmapContextTest, IsNotMadeForRowsLongerThanAnIntCounts) {
  std::vector<std::uint8_t> pixels(16, 0);
  // The width 600'000'000 needs 2.4e9 bytes a row, and max / 4 + 1 is the smallest width whose 4 ×
  // width passes the largest int.
  for (const int width : {600'000'000, std::numeric_limits<int>::max() / 4 + 1, std::numeric_limits<int>::max()}) {
    EXPECT_EQ(platform::ARGBBitmapContext::create(pixels.data(), width, 1), nullptr) << width;
  }
}

}  // namespace
