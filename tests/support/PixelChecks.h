#pragma once
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/graphics/Image.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/ImageOps.h"

namespace testing_support {

// Whether two premultiplied 0xAARRGGBB pixels agree channel by channel within `tolerance`.
inline ::testing::AssertionResult pixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
  for (int shift : {0, 8, 16, 24}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "0x%08X where 0x%08X was expected", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// The pixel of an image's bitmap at (x, y) in pixels, as 0xAARRGGBB premultiplied.
inline std::uint32_t imagePixel(const platform::Image& image, int x, int y) {
  cairo_surface_flush(image.bitmap());
  return pixelAt(image.bitmap(), x, y);
}

// A pixel's expected alpha, 0 to 255.
struct AlphaAt {
  int x;
  int y;
  std::uint32_t alpha;
};

inline void expectAlphas(const platform::Image& image, std::initializer_list<AlphaAt> expected) {
  for (const auto& [x, y, alpha] : expected) {
    EXPECT_EQ(imagePixel(image, x, y) >> 24, alpha) << "at " << x << ", " << y;
  }
}

}  // namespace testing_support
