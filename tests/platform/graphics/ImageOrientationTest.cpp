/*
 * Tests how an image's orientation and drawing options shape what lands in a context. A 3 × 2
 * bitmap with one red corner pixel is wrapped with each orientation and drawn into a context of
 * the image's own size in points. Every pixel is then checked, so that only the turned or mirrored
 * mark is red. Other tests check that wrapping shares the bitmap and swaps the sides for a quarter
 * turn, that a blend mode and alpha apply only inside the given rectangle, and that a stretchable
 * image keeps its one-pixel caps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "tests/support/PixelChecks.h"

using platform::Image;
using platform::ImageOrientation;
using platform::Size;
using testing_support::imagePixel;
using testing_support::pixelNear;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;

// A bitmap of 3 × 2 pixels, white but for its top-left pixel, which is red.
std::shared_ptr<const platform::Bitmap> markedBitmap() {
  // The red fill comes after the white one so it covers the top-left pixel, and cgImage hands back
  // only the bitmap for wrapping again.
  auto image = platform::GraphicsImageContext::imageByDrawing({3, 2}, false, 1.0, [](auto& context) {
    context.setFillColor(platform::Color::white());
    context.fillRect({0, 0, 3, 2});
    context.setFillColor(platform::Color::rgba(1, 0, 0));
    context.fillRect({0, 0, 1, 1});
  });
  return image->cgImage();
}

struct OrientationCase {
  ImageOrientation orientation;
  int markX;  // where the bitmap's top-left pixel shows
  int markY;
  friend void PrintTo(const OrientationCase& item, std::ostream* out) {
    *out << "orientation " << static_cast<long>(item.orientation);
  }
};

class ImageOrientationDrawing : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ImageOrientationDrawing, TurnsTheBitmapAsTheOrientationSays) {
  const auto& c = GetParam();
  const auto image = Image::imageWithCGImage(markedBitmap(), 1.0, c.orientation);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->orientation(), c.orientation);
  // Left, Right and their mirrored forms swap the sides, so the size is 2 × 3 for them and 3 × 2
  // otherwise, and the loops take their bounds from it.
  const Size size = image->size();
  auto shown =
      platform::GraphicsImageContext::imageByDrawing(size, false, 1.0, [&](platform::GraphicsContext& context) {
        image->drawInRect(context, {{0, 0}, size});
      });
  ASSERT_NE(shown, nullptr);
  for (int y = 0; y < static_cast<int>(size.height); ++y) {
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
      const bool mark = x == c.markX && y == c.markY;
      EXPECT_TRUE(pixelNear(imagePixel(*shown, x, y), mark ? kRed : 0xFFFFFFFF)) << x << ", " << y;
    }
  }
}

// Down turns the mark to the bottom-right pixel at 2,1 and UpMirrored flips it across to 2,0. A
// quarter turn moves it into the 2 × 3 result: Left puts it at 0,2 and Right at 1,0.
INSTANTIATE_TEST_SUITE_P(Orientations, ImageOrientationDrawing,
                         ::testing::Values(OrientationCase{ImageOrientation::Up, 0, 0},
                                           OrientationCase{ImageOrientation::Down, 2, 1},
                                           OrientationCase{ImageOrientation::Left, 0, 2},
                                           OrientationCase{ImageOrientation::Right, 1, 0},
                                           OrientationCase{ImageOrientation::UpMirrored, 2, 0},
                                           OrientationCase{ImageOrientation::DownMirrored, 0, 1},
                                           OrientationCase{ImageOrientation::LeftMirrored, 0, 0},
                                           OrientationCase{ImageOrientation::RightMirrored, 1, 2}));

TEST(ImageWithCGImage, SharesTheBitmapAndTakesScaleAndOrientation) {
  const auto bitmap = markedBitmap();
  const auto image = Image::imageWithCGImage(bitmap, 2.0, ImageOrientation::Right);
  EXPECT_EQ(image->scale(), 2.0);
  // At scale 2 with Right, the 3 × 2 pixels become 2 × 3 after the turn, which is 1 × 1.5 points,
  // while the bitmap itself keeps its width of 3.
  EXPECT_EQ(image->size(), (Size{1.0, 1.5}));
  EXPECT_EQ(image->cgImage()->surface(), bitmap->surface());
  EXPECT_EQ(image->cgImage()->width(), 3);
  // No bitmap gives no image.
  EXPECT_EQ(Image::imageWithCGImage(nullptr), nullptr);
}

TEST(ImageDrawing, DrawsWithTheBlendModeAndAlphaGivenInsideItsRectangleOnly) {
  auto halfWhite = platform::GraphicsImageContext::imageByDrawing({1, 1}, false, 1.0, [](auto& context) {
    context.setFillColor(platform::Color::rgba(1, 1, 1, 0.5));
    context.fillRect({0, 0, 1, 1});
  });
  auto result = platform::GraphicsImageContext::imageByDrawing({2, 1}, false, 1.0, [&](auto& context) {
    context.setFillColor(platform::Color::rgba(0, 0, 1));
    context.fillRect({0, 0, 2, 1});
    // DestinationIn keeps the blue only as far as the source's alpha of 0.5, so the left pixel
    // drops to about 0x80000080; the right pixel lies outside the 1 × 1 rectangle and stays fully
    // blue.
    halfWhite->drawInRect(context, {0, 0, 1, 1}, platform::BlendMode::DestinationIn, 1.0);
  });
  EXPECT_TRUE(pixelNear(imagePixel(*result, 0, 0), 0x80000080));
  EXPECT_TRUE(pixelNear(imagePixel(*result, 1, 0), 0xFF0000FF));
}

TEST(ImageDrawing, AStretchableImageMeetsTheContextAsOnePictureWithTheAlphaGiven) {
  // 3 × 3 pixels, red but for a blue middle pixel; caps of one pixel.
  const auto plain = platform::GraphicsImageContext::imageByDrawing({3, 3}, false, 1.0, [](auto& context) {
    context.setFillColor(platform::Color::rgba(1, 0, 0));
    context.fillRect({0, 0, 3, 3});
    context.setFillColor(platform::Color::rgba(0, 0, 1));
    context.fillRect({1, 1, 1, 1});
  });
  // Insets of one pixel on each side make the border pixels the caps and the blue pixel the
  // stretched middle.
  const auto stretchable = plain->resizableImageWithCapInsets({1, 1, 1, 1}, Image::ResizingMode::Stretch);
  const auto result = platform::GraphicsImageContext::imageByDrawing({12, 12}, false, 1.0, [&](auto& context) {
    stretchable->drawInRect(context, {0, 0, 10, 10}, platform::BlendMode::Normal, 0.5);
  });
  ASSERT_NE(result, nullptr);
  // The caps keep their pixel; the middle stretches; nothing beyond the rectangle.
  EXPECT_TRUE(pixelNear(imagePixel(*result, 0, 0), 0x80800000));
  EXPECT_TRUE(pixelNear(imagePixel(*result, 1, 1), 0x80000080));  // a plain stretch would blend red in here
  EXPECT_TRUE(pixelNear(imagePixel(*result, 5, 5), 0x80000080));
  EXPECT_TRUE(pixelNear(imagePixel(*result, 9, 9), 0x80800000));
  EXPECT_TRUE(pixelNear(imagePixel(*result, 10, 10), 0x00000000));
}

}  // namespace
