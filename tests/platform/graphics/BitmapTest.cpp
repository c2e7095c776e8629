/*
 * Checks Bitmap cropping, size limits and encoding. A 10 × 10 bitmap is drawn in which each
 * pixel's colour encodes its own coordinates, so comparing the first and last pixel of a crop with
 * coordinatePixel shows both where the crop started and how far it reached. A parameterised suite
 * runs crop rectangles through croppedToRect, expecting the rect to be standardised, widened
 * outward to whole pixels and clipped to the bitmap, or null when nothing is left. Further tests
 * check the sizes that create refuses. They also check that PNG data keeps alpha, while JPEG data
 * composites transparency onto black.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "tests/support/PixelChecks.h"

using platform::Bitmap;
using platform::Rect;
using testing_support::pixelAt;
using testing_support::pixelNear;

namespace {

// A 10 × 10 bitmap whose pixel (x, y) is opaque with red x × 20 and green y × 20, so any pixel tells
// where it came from.
std::shared_ptr<const Bitmap> coordinateBitmap() {
  auto image = platform::GraphicsImageContext::imageByDrawing({10, 10}, false, 1.0, [](auto& context) {
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        context.setFillColor(platform::Color::fromBytes(x * 20, y * 20, 0));
        context.fillRect({static_cast<double>(x), static_cast<double>(y), 1, 1});
      }
    }
  });
  return image->cgImage();
}

// Builds the opaque ARGB word for pixel (x, y); for (2, 3) that is 0xFF000000 | 40 << 16 | 60 << 8
// = 0xFF283C00.
std::uint32_t coordinatePixel(int x, int y) { return 0xFF000000 | (x * 20) << 16 | (y * 20) << 8; }

struct CropCase {
  const char* name;
  Rect rect;
  // Holds the expected crop, so when piece has no value the test expects croppedToRect to return
  // null.
  std::optional<Rect> piece;  // in the bitmap's pixels; none when no bitmap is made
  friend void PrintTo(const CropCase& item, std::ostream* out) { *out << item.name; }
};

class BitmapCrop : public ::testing::TestWithParam<CropCase> {};

TEST_P(BitmapCrop, WidensToWholePixelsThenClipsToTheBitmap) {
  const auto& c = GetParam();
  const auto piece = coordinateBitmap()->croppedToRect(c.rect);
  if (!c.piece) {
    EXPECT_EQ(piece, nullptr);
    return;
  }
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->width(), c.piece->size.width);
  EXPECT_EQ(piece->height(), c.piece->size.height);
  const int left = static_cast<int>(c.piece->origin.x);
  const int top = static_cast<int>(c.piece->origin.y);
  // The top-left and bottom-right pixels of the piece must match the coordinate pixels at the
  // expected rect's corners, which checks both the offset and the size of the copy.
  EXPECT_TRUE(pixelNear(pixelAt(piece->surface(), 0, 0), coordinatePixel(left, top)));
  EXPECT_TRUE(pixelNear(pixelAt(piece->surface(), piece->width() - 1, piece->height() - 1),
                        coordinatePixel(left + piece->width() - 1, top + piece->height() - 1)));
}

// Worked cases: {2.5, 3.2, 1, 0.1} spans x 2.5 to 3.5 and y 3.2 to 3.3, widening to x 2 to 4 and y
// 3 to 4. {8.5, 7, 10, 10} widens to start at x 8 and clips at 10, giving 2 × 3. A rect that only
// touches the right edge at x 10 or the top edge at y 0 shares no pixel, so it gives null.
INSTANTIATE_TEST_SUITE_P(Rects, BitmapCrop,
                         ::testing::Values(CropCase{"inside", {2, 3, 4, 5}, Rect{2, 3, 4, 5}},
                                           CropCase{"fractions widen outwards", {2.5, 3.2, 1, 0.1}, Rect{2, 3, 2, 1}},
                                           CropCase{"negative size", {6, 8, -4, -5}, Rect{2, 3, 4, 5}},
                                           CropCase{"over the top left", {-5, -5, 8, 7}, Rect{0, 0, 3, 2}},
                                           CropCase{"over the bottom right", {8.5, 7, 10, 10}, Rect{8, 7, 2, 3}},
                                           CropCase{"the whole and more", {-1, -1, 12, 12}, Rect{0, 0, 10, 10}},
                                           CropCase{"empty", {3, 3, 0, 0}, std::nullopt},
                                           CropCase{"beside the bitmap", {10, 0, 5, 5}, std::nullopt},
                                           CropCase{"above the bitmap", {0, -5, 5, 5}, std::nullopt}));

// Sides of zero or less give null, and 16385 passes the widest side while 16384 is allowed. 16000
// × 16001 is refused even though neither side passes 16384.
TEST(Bitmap, BitmapsBeyondTheLargestAreNotMade) {
  EXPECT_EQ(Bitmap::create(0, 5), nullptr);
  EXPECT_EQ(Bitmap::create(5, -1), nullptr);
  EXPECT_EQ(Bitmap::create(16385, 1), nullptr);
  EXPECT_EQ(Bitmap::create(16000, 16001), nullptr);
  ASSERT_NE(Bitmap::create(16384, 1), nullptr);
  // A new bitmap starts with every pixel zero, that is, transparent.
  EXPECT_EQ(pixelAt(Bitmap::create(3, 3)->surface(), 1, 1), 0u);
}

TEST(Bitmap, PngKeepsTransparencyAndJpegShowsItBlack) {
  // Half-transparent red on top, transparent below; big enough for JPEG's blocks to keep the halves apart.
  auto image = platform::GraphicsImageContext::imageByDrawing({32, 32}, false, 1.0, [](auto& context) {
    context.setFillColor(platform::Color::rgba(1, 0, 0, 0.5));
    context.fillRect({0, 0, 32, 16});
  });
  const auto bitmap = image->cgImage();
  const auto png = bitmap->pngData();
  ASSERT_TRUE(png.ok());
  const auto fromPng = platform::Image::imageWithData(png.value());
  ASSERT_TRUE(fromPng.ok());
  // The PNG round trip keeps half-transparent red as premultiplied 0x80800000 and the transparent
  // half as zero.
  EXPECT_TRUE(pixelNear(pixelAt(fromPng.value()->bitmap(), 4, 4), 0x80800000));
  EXPECT_EQ(pixelAt(fromPng.value()->bitmap(), 4, 28), 0u);

  const auto jpeg = bitmap->jpegData(0.9);
  ASSERT_TRUE(jpeg.ok());
  // Every JPEG stream opens with the bytes FF D8 FF.
  EXPECT_EQ(jpeg.value().substr(0, 3), "\xFF\xD8\xFF");
  const auto fromJpeg = platform::Image::imageWithData(jpeg.value());
  ASSERT_TRUE(fromJpeg.ok());
  // JPEG has no alpha, so transparency comes back as black, and half-transparent red over black as
  // half-bright opaque red; the tolerance of 16 allows for lossy compression.
  EXPECT_TRUE(pixelNear(pixelAt(fromJpeg.value()->bitmap(), 4, 28), 0xFF000000, 16));
  EXPECT_TRUE(pixelNear(pixelAt(fromJpeg.value()->bitmap(), 4, 4), 0xFF800000, 16));
}

}  // namespace
