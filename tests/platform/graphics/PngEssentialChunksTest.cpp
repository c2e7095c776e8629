// Of a PNG from outside only the chunks its pixels are drawn from reach the decoder: no text or
// profile is ever inflated, and every picture decodes to the same pixels as the whole file does.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/graphics/PictureBounds.h"
#include "platform/graphics/PngEssentialChunks.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PngPictures.h"

using platform::Image;
using platform::PngEssentialChunks;
using namespace testing_support;

namespace {

// The side limit for imageWithDataWithin and admit; every picture in this file is far below it.
constexpr int kMaxSide = 4096;

struct PngCase {
  const char* name;
  std::string png;
  friend void PrintTo(const PngCase& item, std::ostream* out) { *out << item.name; }
};

class PngEssentialChunksPixels : public ::testing::TestWithParam<PngCase> {};

// The whole file, decoded by imageWithData, gives the expected pixels; imageWithDataWithin decodes
// only the copied chunks, and each pixel must match.
TEST_P(PngEssentialChunksPixels, DecodeToTheSamePixelsAsTheWholeFile) {
  const auto whole = Image::imageWithData(GetParam().png);
  const auto copied = Image::imageWithDataWithin(GetParam().png, kMaxSide);
  ASSERT_TRUE(whole.ok()) << whole.error().description;
  ASSERT_TRUE(copied.ok()) << copied.error().description;
  cairo_surface_t* expected = whole.value()->bitmap();
  cairo_surface_t* actual = copied.value()->bitmap();
  const int width = cairo_image_surface_get_width(expected);
  const int height = cairo_image_surface_get_height(expected);
  // These are assertions rather than expectations, so the loop below never reads past the narrower
  // bitmap.
  ASSERT_EQ(cairo_image_surface_get_width(actual), width);
  ASSERT_EQ(cairo_image_surface_get_height(actual), height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) EXPECT_EQ(pixelAt(actual, x, y), pixelAt(expected, x, y)) << x << ", " << y;
  }
}

// Six bytes, the one row of the 2 × 1 picture in GammaAndProfile.
const std::string kRgbRow = bytesOf({0x20, 0x80, 0xE0, 0x60, 0x40, 0x10});

// Each picture mixes chunks the decoder needs, such as PLTE and tRNS, with chunks the copy leaves
// out. Matching pixels show that nothing dropped was needed.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEssentialChunksPixels,
    ::testing::Values(
        PngCase{"PaletteWithTransparency",
                png({pngHeader(3, 1, 8, 3), pngChunk("PLTE", bytesOf({0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF})),
                     pngChunk("tRNS", bytesOf({0xFF, 0x80, 0x00})), pngData({bytesOf({0, 1, 2})}), pngEnd()})},
        PngCase{"GreyWithTransparency", png({pngHeader(3, 1, 8, 0), pngChunk("tRNS", bytesOf({0, 0x40})),
                                             pngData({bytesOf({0x00, 0x40, 0xC0})}), pngEnd()})},
        PngCase{"SixteenBitsWithAlpha", png({pngHeader(2, 1, 16, 6),
                                             pngData({bytesOf({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0xFE,
                                                               0xDC, 0x00, 0x10, 0x80, 0x00, 0x40, 0x00})}),
                                             pngEnd()})},
        PngCase{"GammaAndProfile", png({pngHeader(2, 1, 8, 2), pngChunk("gAMA", bigEndian32(100000)), pngProfile(),
                                        pngData({kRgbRow}), pngEnd()})},
        PngCase{"TextBackgroundSignificantBitsAndTime",
                png({pngHeader(2, 1, 8, 6), pngText("plain"), pngZText("compressed"),
                     pngChunk("sBIT", bytesOf({5, 6, 5, 4})), pngChunk("bKGD", bytesOf({0, 0xFF, 0, 0, 0, 0})),
                     pngChunk("tIME", bytesOf({0x07, 0xEA, 12, 13, 10, 0, 0})),
                     pngData({bytesOf({0x20, 0x80, 0xE0, 0x80, 0x60, 0x40, 0x10, 0x20})}), pngIText("international"),
                     pngEnd()})}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a copy the walk must refuse; with one, the copy must match byte for byte.
struct WalkCase {
  const char* name;
  std::string png;
  std::optional<std::string> copy;  // none: refused
  friend void PrintTo(const WalkCase& item, std::ostream* out) { *out << item.name; }
};

class PngEssentialChunksWalk : public ::testing::TestWithParam<WalkCase> {};

// copy answers the optional bytes, so a refusal is compared as nullopt.
TEST_P(PngEssentialChunksWalk, CopiesTheEssentialChunksOfAWholeWalkOnly) {
  EXPECT_EQ(PngEssentialChunks::copy(GetParam().png), GetParam().copy);
}

// A 1 × 1 picture whose only pixel is 0x80, so every walk case stays small enough to spell out the
// exact copy it expects.
const std::string kHeader = pngHeader(1, 1, 8, 0);
const std::string kData = pngData({bytesOf({0x80})});
const std::string kEnd = pngEnd();
const std::string kText = pngZText("a comment");
// The copy expected whenever only text, gamma, a profile or bytes after the end were added to
// these three chunks.
const std::string kWhole = png({kHeader, kData, kEnd});

// A picture with no end is kept up to its last whole chunk, but a chunk cut short is refused, even
// in its framing. A length of 0xFFFFFFF0 runs past the bytes, and a chunk before the header or no
// chunk at all is refused too.
INSTANTIATE_TEST_SUITE_P(
    Chunks, PngEssentialChunksWalk,
    ::testing::Values(
        WalkCase{"LeavesTextAndProfile",
                 png({kHeader, kText, pngChunk("gAMA", bigEndian32(45455)), pngProfile(), kData, kText, kEnd}), kWhole},
        WalkCase{
            "KeepsPaletteAndTransparencyInTheirOrder",
            png({kHeader, pngChunk("PLTE", bytesOf({1, 2, 3})), kText, pngChunk("tRNS", bytesOf({4})), kData, kData,
                 kEnd}),
            png({kHeader, pngChunk("PLTE", bytesOf({1, 2, 3})), pngChunk("tRNS", bytesOf({4})), kData, kData, kEnd})},
        WalkCase{"StopsAtTheFirstEnd", png({kHeader, kData, kEnd, kText, kEnd}) + "trailing", kWhole},
        WalkCase{"CopiesTheWholeChunksOfAPictureWithoutAnEnd", png({kHeader, kText, kData, kText}),
                 png({kHeader, kData})},
        WalkCase{"RefusesAChunkCutOff", kWhole.substr(0, kWhole.size() - kEnd.size() - 2), std::nullopt},
        WalkCase{"RefusesAChunkCutOffInItsFraming", kWhole.substr(0, kWhole.size() - kEnd.size() + 7), std::nullopt},
        WalkCase{"RefusesALengthBeyondTheEnd", png({kHeader, bigEndian32(0xFFFFFFF0) + "zTXt" + kText, kData, kEnd}),
                 std::nullopt},
        WalkCase{"RefusesAChunkBeforeTheHeader", png({kText, kHeader, kData, kEnd}), std::nullopt},
        WalkCase{"RefusesTheSignatureAlone", kPngSignature, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts of 8 MiB each, in zTXt, iTXt and a profile, must never reach the decoder, yet the picture
// still decodes.
TEST(PngEssentialChunks, HandsTheDecoderNoTextOrProfileHoweverFarTheyInflate) {
  // 8 << 20 = 8,388,608 bytes of 'a'.
  const std::string eightMiB(std::size_t{8} << 20, 'a');
  const std::string text = pngZText(eightMiB);
  const std::string bomb = png({pngHeader(1, 1, 8, 0), text, text, pngIText(eightMiB), pngProfile(eightMiB.size()),
                                pngData({bytesOf({0x80})}), text, pngEnd()});
  const auto admitted = platform::PictureBounds::admit(bomb, kMaxSide);
  ASSERT_TRUE(admitted.ok()) << admitted.error().description;
  // The two parts admit hands on, joined, so that the search covers everything the decoder would
  // see.
  const std::string decoded = std::string(admitted.value().bytes).append(admitted.value().ending);
  // A type name missing from these bytes means no such chunk was passed on to be inflated.
  for (const char* type : {"zTXt", "iTXt", "iCCP"}) EXPECT_EQ(decoded.find(type), std::string::npos) << type;
  // Under 100 bytes remain, whatever length the texts give the file.
  EXPECT_LT(decoded.size(), 100u) << "of " << bomb.size() << " bytes";
  const auto image = Image::imageWithDataWithin(bomb, kMaxSide);
  ASSERT_TRUE(image.ok()) << image.error().description;
  // The grey 0x80 pixel, opaque, shows that the decode used the copy's data chunk.
  EXPECT_EQ(pixelAt(image.value()->bitmap(), 0, 0), 0xFF808080u);
}

}  // namespace
