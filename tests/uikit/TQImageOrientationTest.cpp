/*
 * Checks TQImage::imageWithOrientation and TQImage::imageWithWhiteBackgroundAndSize. cornerPicture
 * puts a different colour in each corner of a white picture, so four samples near the edges show
 * where a turn or mirror moved each corner. Parameterised suites list the orientation codes and
 * the fit proportions, and keep each result as an image-ops picture. Further tests cover the
 * source scale, sides that are not whole numbers, transparency, and the cases where no image comes
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/uikit/ImagePictures.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::Size;
using testing_support::keepPicture;

// 100 × 50 points of white with a 10-point square in each corner: red top left, green top right, blue
// bottom left, yellow bottom right.
std::shared_ptr<platform::Image> cornerPicture(double scale = 1.0, Size size = {100, 50}) {
  // Captures size by value so the corner squares follow non-default sizes such as 100.6 × 50.4.
  return picture(size, scale, [size](platform::GraphicsContext& context) {
    fill(context, platform::Color::white(), {{0, 0}, size});
    fill(context, kRed, {0, 0, 10, 10});
    fill(context, kGreen, {size.width - 10, 0, 10, 10});
    fill(context, kBlue, {0, size.height - 10, 10, 10});
    fill(context, kYellow, {size.width - 10, size.height - 10, 10, 10});
  });
}

struct TurnCase {
  const char* name;
  long orientation;
  Size size;
  // The corner colours of the result: top left, top right, bottom left, bottom right.
  std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  friend void PrintTo(const TurnCase& item, std::ostream* out) { *out << item.name; }
};

class ImageWithOrientation : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ImageWithOrientation, TurnsThePictureIntoANewImageOfScaleOne) {
  const auto& c = GetParam();
  // Code 1 swaps the corners diagonally, and 2 and 3 turn a quarter each way into 50 × 100. Codes
  // 4, 7 and −1 are expected to keep every corner and the 100 × 50 size.
  const auto result = TQImage::imageWithOrientation(cornerPicture(), c.orientation);
  ASSERT_NE(result, nullptr);
  keepPicture(*result, "image-ops", std::string("orientation-") + c.name);
  EXPECT_EQ(result->scale(), 1.0);
  EXPECT_EQ(result->size(), c.size);
  // Samples sit 3 pixels inside each edge so they fall in the 10-point corner squares; the middle
  // must stay white.
  const int right = static_cast<int>(c.size.width) - 3;
  const int bottom = static_cast<int>(c.size.height) - 3;
  expectPixels(*result, {{2, 2, c.topLeft}, {right, 2, c.topRight}, {2, bottom, c.bottomLeft},
                         {right, bottom, c.bottomRight}, {right / 2, bottom / 2, kWhitePixel}});
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, ImageWithOrientation,
    ::testing::Values(
        TurnCase{"down", 1, {100, 50}, kYellowPixel, kBluePixel, kGreenPixel, kRedPixel},
        TurnCase{"left", 2, {50, 100}, kGreenPixel, kYellowPixel, kRedPixel, kBluePixel},
        TurnCase{"right", 3, {50, 100}, kBluePixel, kRedPixel, kYellowPixel, kGreenPixel},
        TurnCase{"up_mirrored", 4, {100, 50}, kRedPixel, kGreenPixel, kBluePixel, kYellowPixel},
        TurnCase{"right_mirrored", 7, {100, 50}, kRedPixel, kGreenPixel, kBluePixel, kYellowPixel},
        TurnCase{"minus_one", -1, {100, 50}, kRedPixel, kGreenPixel, kBluePixel, kYellowPixel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageWithOrientationTest, UpReturnsTheReceiverItself) {
  const auto image = cornerPicture();
  EXPECT_EQ(TQImage::imageWithOrientation(image, 0), image);
}

// A 100 × 50 picture at scale 2 has 200 × 100 pixels, but the result is drawn at its point size,
// 100 × 50 pixels at scale 1; the half turn puts red at (97, 47).
TEST(ImageWithOrientationTest, DrawsThePointSizeSoAScaleTwoPictureLosesHalfItsPixels) {
  const auto result = TQImage::imageWithOrientation(cornerPicture(2.0), 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->scale(), 1.0);
  EXPECT_EQ(pixelWidth(*result), 100);
  EXPECT_EQ(pixelHeight(*result), 50);
  expectPixels(*result, {{97, 47, kRedPixel}, {2, 2, kYellowPixel}});
}

TEST(ImageWithOrientationTest, TruncatesTheContextButDrawsTheFullSize) {
  // 100.6 wide: the yellow square's right edge lies beyond the 100 pixels kept.
  const auto result = TQImage::imageWithOrientation(cornerPicture(5.0, {100.6, 50.4}), 7);
  ASSERT_NE(result, nullptr);
  // The context takes the truncated 100 × 50 while the picture is drawn 100.6 wide. Green still
  // reaches column 99, and yellow, starting at 90.6, covers column 91.
  EXPECT_EQ(result->size(), (Size{100, 50}));
  expectPixels(*result, {{2, 2, kRedPixel}, {99, 0, kGreenPixel}, {91, 49, kYellowPixel}});
}

TEST(ImageWithOrientationTest, TransparentPixelsStayTransparent) {
  const auto halfClear = picture({20, 10}, 1.0, [](auto& context) { fill(context, kRed, {0, 0, 10, 10}); });
  const auto result = TQImage::imageWithOrientation(halfClear, 1);
  // Only the left half was painted: after the half turn red sits on the right, and the unpainted
  // half still reads clear.
  expectPixels(*result, {{5, 5, kClearPixel}, {15, 5, kRedPixel}});
}

TEST(ImageWithOrientationTest, NoImageWhenASideTruncatesToZero) {
  // At scale 2, 0.5 points is one pixel, but the point width truncates to 0. No image comes back
  // for the half turn, nor for the quarter turn that makes that side the height.
  const auto tiny = picture({0.5, 10}, 2.0, [](auto&) {});
  EXPECT_EQ(TQImage::imageWithOrientation(tiny, 1), nullptr);
  EXPECT_EQ(TQImage::imageWithOrientation(tiny, 2), nullptr);
}

struct FitCase {
  const char* name;
  Size picture;
  Size target;
  std::vector<PixelAt> pixels;
  friend void PrintTo(const FitCase& item, std::ostream* out) { *out << item.name; }
};

class WhiteBackgroundFit : public ::testing::TestWithParam<FitCase> {};

// Each red picture keeps its proportions, fits 200 × 100 and is centred, with white showing where
// it stops. 100 × 100 covers columns 50 to 149, 100 × 25 grows to 200 × 50 over rows 25 to 74, and
// 50 × 25 fills everything.
TEST_P(WhiteBackgroundFit, CentresThePictureWithItsProportionsOnWhite) {
  const auto& c = GetParam();
  const auto red = picture(c.picture, 1.0, [&](auto& context) { fill(context, kRed, {{0, 0}, c.picture}); });
  const auto result = TQImage::imageWithWhiteBackgroundAndSize(*red, c.target);
  ASSERT_NE(result, nullptr);
  keepPicture(*result, "image-ops", std::string("white-background-") + c.name);
  EXPECT_EQ(result->scale(), 1.0);
  // The target is in points and comes back at scale 1, so 200 × 100 is also the pixel size.
  EXPECT_EQ(result->size(), (Size{200, 100}));
  expectPixels(*result, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, WhiteBackgroundFit,
    ::testing::Values(
        FitCase{"bars_left_and_right", {100, 100}, {200, 100},
                {{49, 50, kWhitePixel}, {50, 50, kRedPixel}, {149, 50, kRedPixel}, {150, 50, kWhitePixel}}},
        FitCase{"bars_above_and_below", {100, 25}, {200, 100},
                {{100, 24, kWhitePixel}, {100, 25, kRedPixel}, {100, 74, kRedPixel}, {100, 75, kWhitePixel}}},
        FitCase{"same_proportions_fill", {50, 25}, {200, 100}, {{0, 0, kRedPixel}, {199, 99, kRedPixel}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageWithWhiteBackgroundTest, TruncatesTheTargetButFitsToItsFullSize) {
  const auto red = picture({100, 100}, 1.0, [](auto& context) { fill(context, kRed, {0, 0, 100, 100}); });
  const auto result = TQImage::imageWithWhiteBackgroundAndSize(*red, {99.9, 50.5});
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->scale(), 1.0);
  // The bitmap is 99 × 50 from the truncated target, while the fit uses the full 99.9 × 50.5.
  EXPECT_EQ(pixelWidth(*result), 99);
  EXPECT_EQ(pixelHeight(*result), 50);
  // Drawn at ((99.9 − 50.5) / 2, 0) = (24.7, 0), 50.5 wide.
  expectPixels(*result, {{23, 10, kWhitePixel}, {25, 10, kRedPixel}, {74, 10, kRedPixel}, {76, 10, kWhitePixel}});
}

TEST(ImageWithWhiteBackgroundTest, TransparentPartsShowWhiteAndTheOrientationIsHonoured) {
  // A bitmap half red, half transparent, shown turned a half turn.
  const auto halfClear = picture({20, 10}, 1.0, [](auto& context) { fill(context, kRed, {0, 0, 10, 10}); });
  // The same bitmap labelled Down: the fit draws it turned, so red moves from the left half to the
  // right.
  const auto turned = platform::Image::imageWithCGImage(halfClear->cgImage(), 1.0, platform::ImageOrientation::Down);
  const auto result = TQImage::imageWithWhiteBackgroundAndSize(*turned, {20, 10});
  // The transparent half now shows white.
  expectPixels(*result, {{5, 5, kWhitePixel}, {15, 5, kRedPixel}});
}

TEST(ImageWithWhiteBackgroundTest, NoImageForATargetBelowOnePointOrAnEmptyPicture) {
  const auto red = picture({10, 10}, 1.0, [](auto& context) { fill(context, kRed, {0, 0, 10, 10}); });
  // A target 0.9 wide truncates below one pixel, so no image comes back, while an empty picture
  // still yields white.
  EXPECT_EQ(TQImage::imageWithWhiteBackgroundAndSize(*red, {0.9, 10}), nullptr);
  const auto empty = std::make_shared<platform::Image>(
      platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0)), 1.0);
  const auto white = TQImage::imageWithWhiteBackgroundAndSize(*empty, {10, 10});
  ASSERT_NE(white, nullptr);
  expectPixels(*white, {{5, 5, kWhitePixel}});
}

}  // namespace
}  // namespace gamehost
