/*
 * Tests the stack of image contexts, where each begin pushes a context that becomes current and
 * each end pops one. The drawing helpers push a context, draw, take an image and pop, and they pop
 * even when the drawing throws. A begin with a bad size or scale gives no context and no image,
 * but it still stays paired with its end, so the outer context comes back. Other tests trace how
 * points become pixels at a given scale or the screen's scale, that a taken image is a snapshot,
 * how an opaque context starts, and that drawing in place matches a full context byte for byte.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "platform/graphics/MainScreenScale.h"
#include "tests/support/PixelChecks.h"

using platform::GraphicsImageContext;
using platform::Size;
using testing_support::imagePixel;
using testing_support::pixelNear;

namespace {

// One refused case. PrintTo makes its name label it in test output, and since the scale is in
// pixels per point, a size within bounds in points can exceed them once scaled.
struct BadSize {
  const char* name;
  Size size;
  double scale;
  friend void PrintTo(const BadSize& item, std::ostream* out) { *out << item.name; }
};

class BadContextSize : public ::testing::TestWithParam<BadSize> {};

// The outer 4 × 4 context shows the failed begin still counts as one level. While it is open
// nothing is current and no image can be taken, and its end pops only it, leaving outer current; a
// second end then empties the stack.
TEST_P(BadContextSize, GivesNoContextNoImageAndStaysPairedWithItsEnd) {
  const auto& c = GetParam();
  ASSERT_TRUE(GraphicsImageContext::beginImageContext({4, 4}));
  auto* outer = GraphicsImageContext::currentContext();

  EXPECT_FALSE(GraphicsImageContext::beginImageContextWithOptions(c.size, false, c.scale));
  EXPECT_EQ(GraphicsImageContext::currentContext(), nullptr);
  EXPECT_EQ(GraphicsImageContext::imageFromCurrentImageContext(), nullptr);
  GraphicsImageContext::endImageContext();

  EXPECT_EQ(GraphicsImageContext::currentContext(), outer);
  GraphicsImageContext::endImageContext();
  EXPECT_EQ(GraphicsImageContext::currentContext(), nullptr);
  // The helpers must refuse the same size without ever calling the drawing, which would fail the
  // test.
  EXPECT_EQ(GraphicsImageContext::imageByDrawing(c.size, false, c.scale, [](auto&) { FAIL() << "drew"; }), nullptr);
  // imageByDrawingInPlace takes no scale, so it is tried only for the cases at scale 1; at scale 1
  // each of the other cases' sizes would be allowed.
  if (c.scale == 1) {
    EXPECT_EQ(GraphicsImageContext::imageByDrawingInPlace(c.size, [](auto&) { FAIL() << "drew"; }), nullptr);
  }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Sizes are in points: 8192.5 at scale 2 is 16385 pixels, one over the side limit, and 16000 ×
// 16001 is 256,016,000 pixels, over the total that 16000 × 16000 reaches exactly, though each side
// alone is allowed.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BadContextSize,
    ::testing::Values(BadSize{"zero width", {0, 10}, 1}, BadSize{"zero height", {10, 0}, 1},
                      BadSize{"negative width", {-5, 10}, 1}, BadSize{"negative height", {10, -0.5}, 1},
                      BadSize{"side over 16384", {16385, 1}, 1}, BadSize{"tall side over 16384", {1, 16385}, 1},
                      BadSize{"side over 16384 at scale 2", {8192.5, 1}, 2},
                      BadSize{"over 256 million pixels", {16000, 16001}, 1}, BadSize{"not a number", {kNaN, 10}, 1},
                      BadSize{"infinite", {kInfinity, 10}, 1}, BadSize{"negative scale", {10, 10}, -1}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "zero width" becomes
      // zero_width.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The limits are inclusive: a side of 16384 and a total of 16000 × 16000 pixels both pass.
TEST(GraphicsImageContext, TheLargestAllowedSizesAreMade) {
  EXPECT_TRUE(platform::Bitmap::isAllowedSize(16384, 1));
  EXPECT_TRUE(platform::Bitmap::isAllowedSize(16000, 16000));
  EXPECT_FALSE(platform::Bitmap::isAllowedSize(16000, 16001));
  // A fraction of a point still gives a whole pixel.
  auto image = GraphicsImageContext::imageByDrawing({0.25, 16384}, false, 1.0, [](auto&) {});
  ASSERT_NE(image, nullptr);
  // A width rounded down would have been zero and so refused; the bitmap is one pixel wide beside
  // the longest allowed side.
  EXPECT_EQ(cairo_image_surface_get_width(image->bitmap()), 1);
}

TEST(GraphicsImageContext, ContextsStackAndTheTopIsCurrent) {
  // This starts from an empty stack, which holds only because every other test here matches each
  // begin with an end.
  ASSERT_EQ(GraphicsImageContext::currentContext(), nullptr);
  ASSERT_TRUE(GraphicsImageContext::beginImageContext({2, 2}));
  auto* first = GraphicsImageContext::currentContext();
  ASSERT_TRUE(GraphicsImageContext::beginImageContext({3, 3}));
  auto* second = GraphicsImageContext::currentContext();
  EXPECT_NE(first, second);
  // imageFromCurrentImageContext reads the top context, so the image's size tells which level is
  // current.
  EXPECT_EQ(GraphicsImageContext::imageFromCurrentImageContext()->size(), (Size{3, 3}));
  GraphicsImageContext::endImageContext();
  EXPECT_EQ(GraphicsImageContext::currentContext(), first);
  EXPECT_EQ(GraphicsImageContext::imageFromCurrentImageContext()->size(), (Size{2, 2}));
  GraphicsImageContext::endImageContext();
  EXPECT_EQ(GraphicsImageContext::currentContext(), nullptr);
  GraphicsImageContext::endImageContext();  // one too many: nothing happens
  EXPECT_EQ(GraphicsImageContext::imageFromCurrentImageContext(), nullptr);
}

TEST(GraphicsImageContext, AnExceptionFromADrawingEndsItsContextAndReachesTheCaller) {
  struct Thrown {};
  // The drawing accepts any argument, so one lambda fits both the GraphicsContext helpers and
  // imageWithDrawing's cairo_t.
  const auto throwing = [](auto&&) { throw Thrown{}; };
  ASSERT_TRUE(GraphicsImageContext::beginImageContext({4, 4}));
  auto* outer = GraphicsImageContext::currentContext();

  EXPECT_THROW((void)GraphicsImageContext::imageByDrawing({2, 2}, false, 1.0, throwing), Thrown);
  // Each check after a throwing call shows that the helper popped its own context while the
  // exception passed through to the caller.
  EXPECT_EQ(GraphicsImageContext::currentContext(), outer) << "the drawing's context is gone from the stack";
  EXPECT_THROW((void)GraphicsImageContext::imageByDrawingInPlace({2, 2}, throwing), Thrown);
  EXPECT_EQ(GraphicsImageContext::currentContext(), outer);
  EXPECT_THROW((void)platform::Image::imageWithDrawing({2, 2}, 1.0, throwing), Thrown);
  EXPECT_EQ(GraphicsImageContext::currentContext(), outer);

  GraphicsImageContext::endImageContext();
  EXPECT_EQ(GraphicsImageContext::currentContext(), nullptr);
}

// Each image keeps the pixels as they were when taken, so painting blue afterwards leaves the red
// image unchanged.
TEST(GraphicsImageContext, TheImageIsACopyTakenAtThatMoment) {
  ASSERT_TRUE(GraphicsImageContext::beginImageContext({2, 2}));
  auto* context = GraphicsImageContext::currentContext();
  context->setFillColor(platform::Color::rgba(1, 0, 0));
  context->fillRect({0, 0, 2, 2});
  auto red = GraphicsImageContext::imageFromCurrentImageContext();
  context->setFillColor(platform::Color::rgba(0, 0, 1));
  context->fillRect({0, 0, 2, 2});
  auto blue = GraphicsImageContext::imageFromCurrentImageContext();
  GraphicsImageContext::endImageContext();
  EXPECT_TRUE(pixelNear(imagePixel(*red, 1, 1), 0xFFFF0000));
  EXPECT_TRUE(pixelNear(imagePixel(*blue, 1, 1), 0xFF0000FF));
}

TEST(GraphicsImageContext, ScaleZeroTakesTheMainScreensScaleAndDrawsInPoints) {
  const double screenScale = platform::MainScreenScale::value();
  // The screen scale is global, so it is put back before any assertion can end the test early and
  // leave 3.0 behind for later tests.
  platform::MainScreenScale::set(3.0);
  auto image = GraphicsImageContext::imageByDrawing({10, 5}, false, 0.0, [](platform::GraphicsContext& context) {
    context.setFillColor(platform::Color::rgba(0, 1, 0));
    context.fillRect({0, 0, 5, 5});
  });
  platform::MainScreenScale::set(screenScale);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->scale(), 3.0);
  EXPECT_EQ(image->size(), (Size{10, 5}));
  // 10 points at scale 3 is 30 pixels. The 5-point square covers pixels 0 to 14, so 14,14 is green
  // and 15,0 is still transparent.
  EXPECT_EQ(cairo_image_surface_get_width(image->bitmap()), 30);
  EXPECT_TRUE(pixelNear(imagePixel(*image, 14, 14), 0xFF00FF00));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 15, 0), 0x00000000));
}

TEST(GraphicsImageContext, AnOpaqueContextStartsBlackAndKeepsNoTransparency) {
  auto image = GraphicsImageContext::imageByDrawing({2, 1}, true, 1.0, [](platform::GraphicsContext& context) {
    context.setFillColor(platform::Color::rgba(1, 1, 1, 0.5));
    context.fillRect({0, 0, 1, 1});
  });
  ASSERT_NE(image, nullptr);
  // Half-transparent white over the black start gives grey of about 0x80 per channel with full
  // alpha, and the unpainted pixel stays black, not transparent.
  EXPECT_TRUE(pixelNear(imagePixel(*image, 0, 0), 0xFF808080));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 1, 0), 0xFF000000));
}

// The picture overflows the bitmap by fractions of a pixel on every side, as a scaled-to-fill one does.
TEST(GraphicsImageContext, DrawingInPlaceGivesThePixelsOfAContextsDrawing) {
  // Every source pixel gets its own colour and an alpha from 0.4 to 0.8, so scaling and blending
  // have varied pixels that could differ.
  const auto source = platform::Image::imageWithDrawing({7, 5}, 1.0, [](cairo_t* cairo) {
    for (int x = 0; x < 7; ++x) {
      for (int y = 0; y < 5; ++y) {
        cairo_set_source_rgba(cairo, x / 6.0, y / 4.0, (x * y % 3) / 2.0, 0.4 + 0.1 * y);
        cairo_rectangle(cairo, x, y, 1, 1);
        cairo_fill(cairo);
      }
    }
  });
  const Size size{2100, 1900};
  const auto drawing = [&](platform::GraphicsContext& context) {
    context.setFillColor(platform::Color::rgba(0.2, 0.4, 0.6, 0.3));
    context.fillRect({0, 0, size.width, size.height});
    // The rectangle runs from -10.25 to 2110.25 across and from -3.5 to 1903.75 down, past the
    // 2100 × 1900 bitmap on all four sides.
    source->drawInRect(context.cairo(), {-10.25, -3.5, 2120.5, 1907.25});
  };

  // The same drawing goes through both helpers: the first result is the reference and the second
  // must match it exactly.
  const auto whole = GraphicsImageContext::imageByDrawing(size, false, 1.0, drawing);
  const auto inPlace = GraphicsImageContext::imageByDrawingInPlace(size, drawing);

  ASSERT_NE(whole, nullptr);
  ASSERT_NE(inPlace, nullptr);
  ASSERT_EQ(inPlace->size(), whole->size());
  EXPECT_EQ(inPlace->scale(), 1.0);
  cairo_surface_t* expected = whole->cgImage()->surface();
  cairo_surface_t* actual = inPlace->cgImage()->surface();
  const int stride = cairo_image_surface_get_stride(expected);
  // Equal strides let the rows be compared as byte ranges at the same offsets.
  ASSERT_EQ(cairo_image_surface_get_stride(actual), stride);
  // Rows are counted rather than asserted one by one, so a mismatch reports one number instead of
  // thousands of failures.
  int differingRows = 0;
  for (int y = 0; y < cairo_image_surface_get_height(expected); ++y) {
    const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    if (std::memcmp(cairo_image_surface_get_data(expected) + row, cairo_image_surface_get_data(actual) + row,
                    static_cast<std::size_t>(stride)) != 0) {
      ++differingRows;
    }
  }
  EXPECT_EQ(differingRows, 0);
}

}  // namespace
