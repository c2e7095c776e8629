// Pictures from outside: which are decoded, and how much work their decoding may take.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/graphics/GifFirstFrame.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PictureBounds.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/OutsidePictures.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/PngPictures.h"

using platform::Image;
using platform::PictureBounds;
using namespace testing_support;

namespace {

// The side limit handed to each decode; the GIF cases at kMaxSide + 1 sit one pixel past it, in
// the frame or in the canvas.
constexpr int kMaxSide = 4096;
// Cases at exactly kScans and at kScans + 1 pin the JPEG scan limit from both sides: the first
// decodes and the second is refused as TooComplex.
constexpr int kScans = static_cast<int>(PictureBounds::kMaxJpegScans);

// A refusal makes the test check only the error code; otherwise width and height, in points, and
// the top-left pixel are checked.
struct OutsideCase {
  const char* name;
  std::string bytes;
  std::optional<Image::ErrorCode> refusal;  // none: decoded
  int width = 0;
  int height = 0;
  std::uint32_t topLeft = 0;  // 0xAARRGGBB premultiplied, within a lossy codec's reach
  friend void PrintTo(const OutsideCase& item, std::ostream* out) { *out << item.name; }
};

class PictureBoundsTest : public ::testing::TestWithParam<OutsideCase> {};

// Goes through imageWithDataWithin, so every check on bounds and format applies before any pixel
// is made.
TEST_P(PictureBoundsTest, DecodesOnlyPicturesWhoseWorkIsBounded) {
  const auto& c = GetParam();
  const auto image = Image::imageWithDataWithin(c.bytes, kMaxSide);
  if (c.refusal) {
    ASSERT_FALSE(image.ok());
    // The error carries its code as a long, so the expected enum is cast to compare.
    EXPECT_EQ(image.error().code, static_cast<long>(*c.refusal)) << image.error().description;
    return;
  }
  ASSERT_TRUE(image.ok()) << image.error().description;
  EXPECT_EQ(image.value()->size(), (platform::Size{double(c.width), double(c.height)}));
  // A tolerance of 4 covers the drift of lossy JPEG decoding on the expected colour.
  EXPECT_TRUE(pixelNear(pixelAt(image.value()->bitmap(), 0, 0), c.topLeft, 4));
}

using Code = Image::ErrorCode;
// Inside a 20-scan picture this thumbnail brings the markers to 20 + kScans - 10 = kScans + 10
// scans; the picture still decodes only if scans inside the Exif segment are not counted.
const auto kThumbnail = progressiveJpeg(kScans - 10);
// A 4 × 2 PNG, used whole and cut 20 bytes short so that a chunk is left unfinished.
const auto kPng = encodedHalves(4, 2, "png");

// A later GIF frame far past its canvas still decodes, since only the first frame is checked.
// Stray bytes still leave the hidden scans counted, but a zero-length segment ends the walk with
// UnsupportedFormat.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBoundsTest,
    ::testing::Values(
        OutsideCase{"Png", kPng, std::nullopt, 4, 2, 0xFFFF0000},
        OutsideCase{"PngCutOffInAChunk", kPng.substr(0, kPng.size() - 20), Code::UnsupportedFormat},
        OutsideCase{"PngOfTextBeforeItsHeader", kPngSignature + pngText("first") + kPng.substr(kPngSignature.size()),
                    Code::UnsupportedFormat},
        OutsideCase{"JpegOfOneScan", encodedHalves(16, 8, "jpeg"), std::nullopt, 16, 8, 0xFFFF0000},
        OutsideCase{"JpegOfAsManyScansAsMay", progressiveJpeg(kScans), std::nullopt, 8, 8, 0xFF808080},
        OutsideCase{"JpegOfOneScanTooMany", progressiveJpeg(kScans + 1), Code::TooComplex},
        OutsideCase{"JpegWhoseScansHideBehindStrayBytes", progressiveJpeg(kScans + 1, "", "stray"), Code::TooComplex},
        OutsideCase{"JpegWhoseScansHideBehindASegmentOfLengthZero",
                    progressiveJpeg(kScans + 1, bytesOf({0xFF, 0xFE, 0, 0})), Code::UnsupportedFormat},
        OutsideCase{"JpegWhoseExifThumbnailHasScansOfItsOwn", progressiveJpeg(20, exifWithThumbnail(kThumbnail)),
                    std::nullopt, 8, 8, 0xFF808080},
        OutsideCase{"GifOfOneFrame", gif(3, 2, {{0, 0, 3, 2}}), std::nullopt, 3, 2, 0xFFFF0000},
        OutsideCase{"GifFrameWithinItsCanvas", gif(4, 4, {{0, 0, 2, 2}}), std::nullopt, 4, 4, 0xFFFF0000},
        OutsideCase{"GifFrameLargerThanItsCanvas", gif(2, 2, {{0, 0, 4, 4}}), Code::TooLarge},
        OutsideCase{"GifFrameBeyondItsCanvas", gif(2, 2, {{1, 1, 2, 2}}), Code::TooLarge},
        OutsideCase{"GifFrameOverTheLimit", gif(16, 16, {{0, 0, kMaxSide + 1, 1, 4}}), Code::TooLarge},
        OutsideCase{"GifCanvasOverTheLimit", gif(kMaxSide + 1, 1, {{0, 0, 1, 1}}), Code::TooLarge},
        OutsideCase{"GifWhoseLaterFrameIsBeyondTheCanvas", gif(2, 2, {{0, 0, 2, 2}, {0, 0, 20000, 20000, 4}}),
                    std::nullopt, 2, 2, 0xFFFF0000},
        OutsideCase{"GifCutOffInItsFirstFrame", gif(2, 2, {{0, 0, 2, 2}}).substr(0, 40), Code::NotAnImage},
        OutsideCase{"SvgEmbeddingAPicture", svgEmbedding(encodedHalves(4, 2, "png")), Code::UnsupportedFormat},
        OutsideCase{"SvgOfFilters", svgWithTurbulence(), Code::UnsupportedFormat},
        OutsideCase{"Xpm", xpm(), Code::UnsupportedFormat},
        OutsideCase{"Bmp", encodedHalves(4, 2, "bmp"), Code::UnsupportedFormat}),
    [](const auto& info) { return std::string(info.param.name); });

// read answers the canvas size, the first frame's rectangle and the offset where that frame ends,
// or nothing.
TEST(GifFirstFrame, ReadsTheCanvasAndTheFirstFrameAndWhereItEnds) {
  const std::string bytes = gif(5, 6, {{1, 2, 3, 4}, {0, 0, 5, 6}});
  const auto frame = platform::GifFirstFrame::read(bytes);
  ASSERT_TRUE(frame);
  EXPECT_EQ(
      (std::vector{frame->canvasWidth, frame->canvasHeight, frame->left, frame->top, frame->width, frame->height}),
      (std::vector{5, 6, 1, 2, 3, 4}));
  // The bytes up to that end match a one-frame GIF, so the second frame adds nothing to them.
  EXPECT_EQ(bytes.substr(0, frame->end), gif(5, 6, {{1, 2, 3, 4}}).substr(0, frame->end));
  // '!' (0x21) opens a GIF extension, so the end falls just before the second frame's data.
  EXPECT_EQ(bytes[frame->end], '!') << "the second frame's extension follows";
  // Every prefix shorter than the end, down to the empty one, must give nothing rather than a
  // partial frame.
  for (std::size_t cut = 0; cut < frame->end; ++cut) EXPECT_FALSE(platform::GifFirstFrame::read(bytes.substr(0, cut)));
}

}  // namespace
