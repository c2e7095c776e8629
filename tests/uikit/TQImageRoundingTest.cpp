/*
 * Checks TQImage::makeRoundCornersWithRadius, createImageWithColor and imageWithWaterMask. The
 * rounding comes in a plain overload taking an image and a bordered overload taking a shared
 * image. markedGreen puts a blue mark at the middle of green, so a sample there shows whether the
 * picture moved or shrank. OnScreenOfScaleTwo holds the main screen at scale 2 and restores the
 * shared device's system version, because the watermark's scale depends on both. Other tests cover
 * radii that are no number or infinite, absent or empty receivers, and reading the version under a
 * decimal-comma locale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Device.h"
#include "tests/support/CommaLocale.h"
#include "tests/uikit/ImagePictures.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::Size;

// 100 × 60 points of green with a blue 2-point square about (50, 30).
std::shared_ptr<platform::Image> markedGreen(double scale) {
  // The mark covers 49 to 51 by 29 to 31, so pixel (50, 30) at scale 1 and (100, 60) at scale 2
  // fall on it.
  return picture({100, 60}, scale, [](platform::GraphicsContext& context) {
    fill(context, kGreen, {0, 0, 100, 60});
    fill(context, kBlue, {49, 29, 2, 2});
  });
}

// The main screen at scale 2 and the default system version for the length of a test.
class OnScreenOfScaleTwo : public ::testing::Test {
 protected:
  // The version lives on the process-wide Device::current(); leaving it changed would alter the
  // watermark scale in later tests.
  ~OnScreenOfScaleTwo() override {
    platform::Device::current().setSystemVersion(platform::Device::kDefaultSystemVersion);
  }

 private:
  // A member, so the scale 2 holds until the fixture is destroyed.
  ScreenScaleScope screen_{2.0};
};

TEST(RoundCornersWithBorder, ABorderWiderThanTheRadiusGivesTheReceiverItself) {
  const auto image = markedGreen(1.0);
  // A border wider than the radius gives back the same shared pointer; a border equal to the
  // radius still draws a new image.
  EXPECT_EQ(TQImage::makeRoundCornersWithRadius(image, 5, kRed, 6), image);
  const auto drawn = TQImage::makeRoundCornersWithRadius(image, 5, kRed, 5);
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(drawn, image);
}

TEST(RoundCornersWithBorder, FillsTheBandBetweenTheRoundedRectanglesAndLeavesThePictureInPlace) {
  // The result keeps the receiver's scale 2 and point size, so the pixel coordinates below are
  // twice the points in their comments.
  const auto result = TQImage::makeRoundCornersWithRadius(markedGreen(2.0), 10, kRed, 4);
  ASSERT_NE(result, nullptr);
  testing_support::writeImageOpsArtefact(*result, "round-corners-border");
  EXPECT_EQ(result->scale(), 2.0);
  EXPECT_EQ(result->size(), (Size{100, 60}));
  expectPixels(*result, {
                            {0, 0, kClearPixel},      // outside the outer rounded corner
                            {199, 119, kClearPixel},  //
                            {4, 60, kRedPixel},       // the border along the left edge, 4 points wide
                            {100, 4, kRedPixel},      // and along the top
                            {10, 60, kGreenPixel},    // the picture just inside it, at (5, 30) points
                            {100, 60, kBluePixel},    // the mark where it was: the picture is not shrunk
                            {12, 12, kRedPixel},      // (6, 6): the border is thicker across a corner
                            {20, 20, kGreenPixel},    // (10, 10): inside the inner rounded corner
                        });
}

TEST(RoundCornersWithBorder, TransparentPartsOfThePictureShowTheBorderColour) {
  const auto frame = picture({40, 40}, 1.0, [](auto& context) {
    fill(context, kGreen, {0, 0, 40, 40});
    context.setBlendMode(platform::BlendMode::Clear);
    // Clear blend mode punches a 20-point transparent hole into the green.
    context.fillRect({10, 10, 20, 20});
  });
  const auto result = TQImage::makeRoundCornersWithRadius(frame, 8, kRed, 2);
  // The hole at (20, 20) reads the border colour, as does the border at x 0, while the picture
  // stays green at x 5.
  expectPixels(*result, {{20, 20, kRedPixel}, {5, 20, kGreenPixel}, {0, 20, kRedPixel}});
}

TEST(RoundCornersWithBorder, NoBorderColourFillsWithTheContextsInitialBlack) {
  // With no border colour the band keeps the context's initial opaque black, 0xFF000000 at (1,
  // 30).
  const auto result = TQImage::makeRoundCornersWithRadius(markedGreen(1.0), 10, std::nullopt, 4);
  expectPixels(*result, {{1, 30, 0xFF000000}, {50, 5, kGreenPixel}});
}

TEST(RoundCorners, ClipsTheCornersAtTheReceiversScale) {
  // The plain overload keeps scale 2 and the 100 × 60 size; the four corner pixels turn clear
  // while the middles of the edges stay green.
  const auto rounded = TQImage::makeRoundCornersWithRadius(*markedGreen(2.0), 10);
  ASSERT_NE(rounded, nullptr);
  testing_support::writeImageOpsArtefact(*rounded, "round-corners");
  EXPECT_EQ(rounded->scale(), 2.0);
  EXPECT_EQ(rounded->size(), (Size{100, 60}));
  expectPixels(*rounded, {{0, 0, kClearPixel},
                          {199, 0, kClearPixel},
                          {0, 119, kClearPixel},
                          {199, 119, kClearPixel},
                          {20, 0, kGreenPixel},
                          {0, 60, kGreenPixel},
                          {100, 60, kBluePixel}});

  const auto square = TQImage::makeRoundCornersWithRadius(*markedGreen(2.0), 0);
  expectPixels(*square, {{0, 0, kGreenPixel}, {199, 119, kGreenPixel}, {100, 60, kBluePixel}});
}

// A radius that is no number rounds nothing; an infinite one rounds as far as the shorter side allows.
TEST(RoundCorners, ARadiusOfNoNumberCountsAsNoneAndAnInfiniteOneAsHalfTheShorterSide) {
  struct Case {
    const char* name;
    double radius;
    std::vector<PixelAt> plain;
    std::vector<PixelAt> bordered;
  };
  // NaN rounds nothing, so corners stay green, or red with a border. An infinite radius is held to
  // 30, half the shorter side 60: (5, 5) and (94, 54) turn clear, while the middle of the top edge
  // stays green, or red with a border.
  const Case cases[] = {
      {"nan",
       std::numeric_limits<double>::quiet_NaN(),
       {{0, 0, kGreenPixel}, {99, 59, kGreenPixel}, {50, 30, kBluePixel}},
       {{0, 0, kRedPixel}, {99, 59, kRedPixel}, {10, 30, kGreenPixel}, {50, 30, kBluePixel}}},
      {"infinite",
       std::numeric_limits<double>::infinity(),
       {{5, 5, kClearPixel}, {94, 54, kClearPixel}, {50, 0, kGreenPixel}, {1, 30, kGreenPixel}, {50, 30, kBluePixel}},
       {{5, 5, kClearPixel}, {94, 54, kClearPixel}, {50, 1, kRedPixel}, {50, 10, kGreenPixel}, {50, 30, kBluePixel}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plain = TQImage::makeRoundCornersWithRadius(*markedGreen(1.0), c.radius);
    ASSERT_NE(plain, nullptr);
    testing_support::writeImageOpsArtefact(*plain, std::string("round-corners-radius-") + c.name);
    expectPixels(*plain, c.plain);
    const auto bordered = TQImage::makeRoundCornersWithRadius(markedGreen(1.0), c.radius, kRed, 4);
    ASSERT_NE(bordered, nullptr);
    testing_support::writeImageOpsArtefact(*bordered, std::string("round-corners-border-radius-") + c.name);
    expectPixels(*bordered, c.bordered);
  }
}

TEST_F(OnScreenOfScaleTwo, ColourSwatchIsTwoPixelsSquareWhateverTheScreen) {
  const ScreenScaleScope threeTimes(3.0);
  // The nested scope sets scale 3, yet the swatch stays 2 × 2 pixels at scale 1.
  const auto swatch = TQImage::createImageWithColor(platform::Color::rgba(1, 0, 0, 0.5));
  ASSERT_NE(swatch, nullptr);
  testing_support::writeImageOpsArtefact(*swatch, "swatch");
  EXPECT_EQ(swatch->scale(), 1.0);
  EXPECT_EQ(pixelWidth(*swatch), 2);
  EXPECT_EQ(pixelHeight(*swatch), 2);
  // Half-transparent red reads back with its red channel equal to its alpha, 0x80; no colour gives
  // clear pixels.
  expectPixels(*swatch, {{0, 0, 0x80800000}, {1, 1, 0x80800000}});
  expectPixels(*TQImage::createImageWithColor(std::nullopt), {{0, 0, kClearPixel}, {1, 1, kClearPixel}});
}

TEST_F(OnScreenOfScaleTwo, WatermarkIsStretchedOverItsRectangleAtTheScreensScale) {
  const auto base = picture({100, 100}, 1.0, [](auto& context) { fill(context, kGreen, {0, 0, 100, 100}); });
  const auto mark = picture({10, 40}, 1.0, [](auto& context) { fill(context, kRed, {0, 0, 10, 40}); });
  // The result takes the screen's scale 2, not the base's 1, so the mark's rectangle, starting at
  // 80 points, starts at pixel 160; (158, 158) still shows the base.
  const auto result = TQImage::imageWithWaterMask(*base, mark, {80, 80, 40, 40});
  ASSERT_NE(result, nullptr);
  testing_support::writeImageOpsArtefact(*result, "watermark");
  EXPECT_EQ(result->scale(), 2.0);
  EXPECT_EQ(result->size(), (Size{100, 100}));
  // The 10 × 40 mark fills (80, 80) to (100, 100) of the 40 × 40 rectangle; the rest is cut off.
  expectPixels(*result, {{158, 158, kGreenPixel},
                         {161, 161, kRedPixel},
                         {199, 161, kRedPixel},
                         {161, 199, kRedPixel},
                         {158, 199, kGreenPixel}});

  // A null mark still gives the base, at the screen's scale.
  const auto plain = TQImage::imageWithWaterMask(*base, nullptr, {80, 80, 40, 40});
  EXPECT_EQ(plain->scale(), 2.0);
  expectPixels(*plain, {{170, 170, kGreenPixel}});
}

TEST_F(OnScreenOfScaleTwo, WatermarkOnASystemBeforeFourUsesScaleOne) {
  // A version below 4 makes the watermark use scale 1, even on the scale 2 screen.
  platform::Device::current().setSystemVersion("3.2");
  const auto base = picture({10, 10}, 1.0, [](auto& context) { fill(context, kGreen, {0, 0, 10, 10}); });
  // An empty rectangle is enough, since only the scale is checked.
  EXPECT_EQ(TQImage::imageWithWaterMask(*base, nullptr, {})->scale(), 1.0);
}

// The operations that take the receiver as a shared image: none in, none out.
TEST(SharedImageOperations, NoReceiverGivesNone) {
  // Orientation 0 and a border wider than the radius, which otherwise give the receiver back, also
  // give none when there is no receiver.
  const std::vector<std::pair<const char*, std::function<std::shared_ptr<platform::Image>()>>> operations = {
      {"orientation 0", [] { return TQImage::imageWithOrientation(nullptr, 0); }},
      {"orientation 1", [] { return TQImage::imageWithOrientation(nullptr, 1); }},
      {"orientation 2", [] { return TQImage::imageWithOrientation(nullptr, 2); }},
      {"stretch around the centre", [] { return TQImage::scaleExcludeCenterWithCenterWidth(nullptr, 20, 100, {5, 10, 5, 10}); }},
      {"round corners with a border", [] { return TQImage::makeRoundCornersWithRadius(nullptr, 5, kRed, 4); }},
      {"round corners, border wider than the radius", [] { return TQImage::makeRoundCornersWithRadius(nullptr, 5, kRed, 6); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    EXPECT_EQ(operation(), nullptr);
  }
}

// GTK makes the user's locale the process's: strtof then read "3.99999999" as 3 under a decimal comma,
// and "3,99999999" as 4.
TEST_F(OnScreenOfScaleTwo, TheVersionIsReadWithADecimalPointWhateverTheLocale) {
  // The test stops unless problem() is empty.
  const testing_support::CommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  const auto base = picture({10, 10}, 1.0, [](auto& context) { fill(context, kGreen, {0, 0, 10, 10}); });
  const struct {
    const char* version;
    double scale;
  } cases[] = {{"3.99999999", 2.0}, {"3,99999999", 1.0}, {" 4.0", 2.0}};  // single precision: 3.99999999 is 4
  // The comma form stops before the comma and stays below 4, giving scale 1; a leading space is
  // accepted.
  for (const auto& c : cases) {
    platform::Device::current().setSystemVersion(c.version);
    EXPECT_EQ(TQImage::imageWithWaterMask(*base, nullptr, {})->scale(), c.scale) << c.version;
  }
}

TEST(RoundCorners, NoImageForAPictureBelowOnePixel) {
  const auto empty = std::make_shared<platform::Image>(
      platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0)), 1.0);
  // A 0 × 0 surface is below one pixel, so both rounding overloads and the watermark give no
  // image.
  EXPECT_EQ(TQImage::makeRoundCornersWithRadius(*empty, 4), nullptr);
  EXPECT_EQ(TQImage::makeRoundCornersWithRadius(empty, 4, kRed, 1), nullptr);
  EXPECT_EQ(TQImage::imageWithWaterMask(*empty, nullptr, {}), nullptr);
}

}  // namespace
}  // namespace gamehost
