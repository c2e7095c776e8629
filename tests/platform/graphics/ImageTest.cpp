/*
 * Tests decoding and drawing of images. PNG, JPEG and GIF bytes, from memory or a file, must give
 * an ARGB32 bitmap of the first frame whose size in points follows the scale, and broken or
 * unreadable input must give an error with a stated code. A bounded decode asks a stop question
 * before each piece it feeds its loader and fails as Stopped on a yes, and a GIF is limited by its
 * total pixel count. Drawing into a new image works in points on a transparent bitmap, and a size
 * or scale no bitmap can have is refused before the drawing runs.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Image.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/OutsidePictures.h"
#include "tests/support/TempDir.h"

using platform::Image;
using testing_support::encodedHalves;
using testing_support::pixelAt;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// A 2×2 animated GIF of two frames: all red, then all blue.
std::string twoFrameGif() {
  static const unsigned char bytes[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00,
      0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2E,
      0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
      0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x04, 0x08, 0x14, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
      0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x94, 0x28, 0x15, 0x00, 0x3B};
  // The length is passed explicitly, so any zero byte in the data is kept rather than ending the
  // string.
  return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

// Whether an opaque pixel is within a lossy codec's reach of the colour 0xRRGGBB.
bool near(std::uint32_t pixel, std::uint32_t rgb) {
  // The top byte is alpha, so anything not fully opaque fails. Each colour channel may then differ
  // by up to 48; for example, 0xFFE01010 is near red.
  if ((pixel >> 24) != 0xFF) return false;
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 48) {
      return false;
    }
  }
  return true;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  int width;
  int height;
  std::uint32_t left;
  std::uint32_t right;
  friend void PrintTo(const DecodeCase& item, std::ostream* out) { *out << item.name; }
};

class ImageDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ImageDecoding, GivesTheBitmapOfTheFirstFrame) {
  const auto& c = GetParam();
  const auto image = Image::imageWithData(c.bytes);
  ASSERT_TRUE(image) << image.error().description;
  cairo_surface_t* bitmap = image.value()->bitmap();
  EXPECT_EQ(cairo_image_surface_get_format(bitmap), CAIRO_FORMAT_ARGB32);
  ASSERT_EQ(cairo_image_surface_get_width(bitmap), c.width);
  ASSERT_EQ(cairo_image_surface_get_height(bitmap), c.height);
  EXPECT_EQ(image.value()->size(), (platform::Size{double(c.width), double(c.height)}));
  // The left colour is read at the bottom-left pixel and the right at the top-right, so both
  // halves and both rows are touched; for the GIF both are red because only the first frame is
  // decoded.
  EXPECT_TRUE(near(pixelAt(bitmap, 0, c.height - 1), c.left)) << std::hex << pixelAt(bitmap, 0, c.height - 1);
  EXPECT_TRUE(near(pixelAt(bitmap, c.width - 1, 0), c.right)) << std::hex << pixelAt(bitmap, c.width - 1, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageDecoding,
                         ::testing::Values(DecodeCase{"PNG", encodedHalves(4, 2, "png"), 4, 2, kRed, kBlue},
                                           // Halves on the codec's 8-pixel block edge, so each stays one colour.
                                           DecodeCase{"JPEG", encodedHalves(16, 8, "jpeg"), 16, 8, kRed, kBlue},
                                           DecodeCase{"GIF", twoFrameGif(), 2, 2, kRed, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Image, BytesThatAreNotAPictureAreAnError) {
  // Empty bytes, plain text, a PNG cut to its first 30 bytes and a bare GIF header must each fail
  // with NotAnImage rather than give a partial image.
  const std::vector<std::string> cases = {"", "hello, not a picture", encodedHalves(4, 2, "png").substr(0, 30),
                                          "GIF89a"};
  for (const auto& bytes : cases) {
    const auto image = Image::imageWithData(bytes);
    ASSERT_FALSE(image) << bytes.size() << " bytes";
    EXPECT_EQ(image.error().domain, Image::kErrorDomain);
    EXPECT_EQ(image.error().code, static_cast<long>(Image::ErrorCode::NotAnImage));
  }
}

TEST(Image, ScaleMakesPointsOfPixels) {
  const auto image = Image::imageWithData(encodedHalves(4, 2, "png"), 2.0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image.value()->scale(), 2.0);
  // 4 × 2 pixels at scale 2 give 2 × 1 points.
  EXPECT_EQ(image.value()->size(), (platform::Size{2.0, 1.0}));
}

TEST(Image, FromAFileOrAnErrorWhenItCannotBeRead) {
  testing_support::TempDir folder;
  testing_support::writeFile(folder / "halves.png", encodedHalves(4, 2, "png"));
  const auto image = Image::imageWithContentsOfFile(folder / "halves.png");
  ASSERT_TRUE(image) << image.error().description;
  EXPECT_EQ(image.value()->size(), (platform::Size{4.0, 2.0}));

  const auto missing = Image::imageWithContentsOfFile(folder / "missing.png");
  ASSERT_FALSE(missing);
  // A file that cannot be read gives Unreadable, which is kept apart from NotAnImage for bytes
  // that do not decode.
  EXPECT_EQ(missing.error().code, static_cast<long>(Image::ErrorCode::Unreadable));
}

TEST(Image, DrawingPaintsInPointsOnATransparentBitmap) {
  const auto image = Image::imageWithDrawing({10, 5}, 2.0, [](cairo_t* context) {
    cairo_set_source_rgb(context, 0, 1, 0);
    cairo_rectangle(context, 0, 0, 5, 5);
    cairo_fill(context);
  });
  cairo_surface_t* bitmap = image->bitmap();
  // 10 × 5 points at scale 2 make 20 × 10 pixels. The 5-point square fills pixels 0 to 9, so 9,9
  // is green and 10,0 is untouched; with no lossy codec the values compare exactly.
  EXPECT_EQ(cairo_image_surface_get_width(bitmap), 20);
  EXPECT_EQ(cairo_image_surface_get_height(bitmap), 10);
  EXPECT_EQ(image->size(), (platform::Size{10.0, 5.0}));
  EXPECT_EQ(pixelAt(bitmap, 9, 9), 0xFF00FF00u) << "the left half, in pixels";
  EXPECT_EQ(pixelAt(bitmap, 10, 0), 0x00000000u);
}

// A decode of a picture from outside asks whether to stop before each piece it feeds its loader: a
// JPEG or PNG in pieces small enough that a few scans at most decode between two questions, a GIF,
// whose loader decodes again at every write, in one. A yes stops it.
struct QuestionsCase {
  const char* name;
  std::string bytes;
  bool inPieces;
  friend void PrintTo(const QuestionsCase& item, std::ostream* out) { *out << item.name; }
};

class ImageDecodeQuestions : public ::testing::TestWithParam<QuestionsCase> {};

TEST_P(ImageDecodeQuestions, AreAskedBetweenPiecesAndAYesStopsTheDecode) {
  const auto& c = GetParam();
  constexpr std::size_t kLargestPiece = 512;
  std::size_t asked = 0;
  // This first decode never stops and only counts the questions, which sets the bounds for the
  // stopped runs below.
  const auto image = Image::imageWithDataWithin(c.bytes, 4096, [&] {
    ++asked;
    return false;
  });
  ASSERT_TRUE(image) << image.error().description;
  if (c.inPieces) {
    // With pieces of at most 512 bytes there is at least one question per 512 bytes, rounded up,
    // so 1025 bytes need 3 or more.
    EXPECT_GE(asked, (c.bytes.size() + kLargestPiece - 1) / kLargestPiece);
  } else {
    // The GIF reaches its loader in one piece, so exactly one question comes before it.
    EXPECT_EQ(asked, 1u);
  }

  // Stopping at the first question and stopping at the last both fail with Stopped, so a yes
  // discards the decode however late it comes; for the GIF both runs stop at question 1.
  for (const std::size_t stopAt : {std::size_t{1}, asked}) {
    std::size_t question = 0;
    const auto stopped = Image::imageWithDataWithin(c.bytes, 4096, [&] { return ++question == stopAt; });
    ASSERT_FALSE(stopped) << stopAt;
    EXPECT_EQ(stopped.error().code, static_cast<long>(Image::ErrorCode::Stopped)) << stopAt;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageDecodeQuestions,
                         ::testing::Values(QuestionsCase{"JpegOfAHundredScans",
                                                         testing_support::progressiveJpeg(100, "", "", 512), true},
                                           QuestionsCase{"Png", encodedHalves(300, 200, "png"), true},
                                           QuestionsCase{"Gif", testing_support::gif(64, 64, {{0, 0, 64, 64}}), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A GIF's decode cannot be stopped, so its size keeps it short: no more pixels than the limit in all.
TEST(Image, AGifFromOutsideIsBoundInPixelsInAll) {
  const int side = 2048;
  // 2048 × 2048 pixels is exactly kMaxGifPixels, which the static_assert checks, and a picture of
  // that size is accepted.
  static_assert(long{side} * side == Image::kMaxGifPixels);
  const auto atTheLimit = Image::imageWithDataWithin(testing_support::gif(side, side, {{0, 0, 2, 2}}), 4096);
  ASSERT_TRUE(atTheLimit) << atTheLimit.error().description;
  EXPECT_EQ(atTheLimit.value()->size().width, side);
  // One column more fails, and so does 4096 × 1025: at 4,198,400 pixels it is 4,096 over 2048² =
  // 4,194,304. Both give TooLarge, because the limit is on the total and not on a side.
  for (const auto& [width, height] : {std::pair{side + 1, side}, std::pair{4096, 1025}}) {
    const auto over = Image::imageWithDataWithin(testing_support::gif(width, height, {{0, 0, 2, 2}}), 4096);
    ASSERT_FALSE(over) << width << " x " << height;
    EXPECT_EQ(over.error().code, static_cast<long>(Image::ErrorCode::TooLarge));
  }
}

// A size no bitmap can have is refused before anything is drawn.
TEST(Image, DrawingIsRefusedForASizeThatIsNoNumberOrTooLarge) {
  // Each case has a NaN, infinite or huge width, height or scale whose pixel count no bitmap can
  // have, and the flag checks that the drawing never runs.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    platform::Size size;
    double scale;
  } cases[] = {{{kNaN, 2}, 1.0},   {{2, kInfinity}, 1.0}, {{1e300, 2}, 1.0},
               {{2, -1e300}, 1.0}, {{2, 2}, kNaN},        {{2, 2}, 1e300}};
  for (const auto& c : cases) {
    bool drawn = false;
    EXPECT_EQ(Image::imageWithDrawing(c.size, c.scale, [&](cairo_t*) { drawn = true; }), nullptr)
        << c.size.width << " x " << c.size.height << " at " << c.scale;
    EXPECT_FALSE(drawn);
  }
}

}  // namespace
