#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ImageOps.h"
#include "uikit/TQImage.h"

using testing_support::argbAt;
using testing_support::fill;
using testing_support::pictureOf;
using testing_support::pixelHeight;
using testing_support::pixelWidth;

namespace gamehost {
namespace {

using Argb = std::array<int, 4>;
constexpr Argb kWhite{255, 255, 255, 255};
constexpr Argb kRed{255, 255, 0, 0};
constexpr Argb kBlue{255, 0, 0, 255};

std::shared_ptr<platform::Image> whiteReceiver(double scale = 1.0) {
  return pictureOf(200, 100, [](cairo_t* context) { fill(context, 0, 0, 200, 100, 255, 255, 255); }, scale);
}

// 40 × 20 red with its top 4 rows blue, so that the picture shows which way it faces.
std::shared_ptr<platform::Image> watermark() {
  return pictureOf(40, 20, [](cairo_t* context) {
    fill(context, 0, 0, 40, 20, 255, 0, 0);
    fill(context, 0, 0, 40, 4, 0, 0, 255);
  });
}

struct Probe {
  int x, y;
  Argb colour;
};

TEST(TQImageWatermarkTest, CentresTheScaledAndTurnedWatermarkOnThePoint) {
  struct Case {
    std::string name;
    double angle, scale;
    std::vector<Probe> probes;  // top-down pixels of the 200 × 100 result
  };
  const std::vector<Case> cases = {
      // Covers x 80..120, y 40..60, upright: the blue edge on top.
      {"upright", 0, 1,
       {{81, 41, kBlue}, {100, 50, kRed}, {118, 58, kRed}, {78, 50, kWhite}, {122, 50, kWhite}, {100, 38, kWhite},
        {100, 62, kWhite}}},
      // A quarter turn counterclockwise: x 90..110, y 30..70, the blue edge facing left.
      {"quarter turn", std::numbers::pi / 2, 1,
       {{91, 50, kBlue}, {108, 50, kRed}, {100, 32, kRed}, {100, 68, kRed}, {88, 50, kWhite}, {112, 50, kWhite},
        {100, 28, kWhite}, {100, 72, kWhite}}},
      // Twice the size about the same centre: x 60..140, y 30..70.
      {"scale 2", 0, 2, {{62, 32, kBlue}, {100, 60, kRed}, {138, 68, kRed}, {58, 50, kWhite}, {142, 50, kWhite}}},
      {"scale 0", 0, 0, {{100, 50, kWhite}, {80, 40, kWhite}}},
  };
  for (const auto& c : cases) {
    const auto result = TQImage::imageWithWarterImage(*whiteReceiver(), *watermark(), {100, 50}, c.angle, c.scale);
    ASSERT_NE(result, nullptr) << c.name;
    testing_support::writeImageOpsArtefact(*result, "watermark-" + c.name);
    EXPECT_EQ(result->scale(), 1.0);
    EXPECT_EQ(pixelWidth(*result), 200);
    EXPECT_EQ(pixelHeight(*result), 100);
    for (const auto& probe : c.probes) {
      EXPECT_EQ(argbAt(*result, probe.x, probe.y), probe.colour) << c.name << " at " << probe.x << "," << probe.y;
    }
  }
}

TEST(TQImageWatermarkTest, AWatermarkReachingFarPastTheCanvasShowsWhatLiesUnderIt) {
  // 4096 × 2 red with a green middle (columns 2032..2063), scaled by 4096 to 16.8 million pixels across:
  // past the reach of Cairo's fixed-point coordinates. Centred on the receiver, upright or turned, its
  // green middle covers the whole canvas.
  const auto strip = pictureOf(4096, 2, [](cairo_t* context) {
    fill(context, 0, 0, 4096, 2, 255, 0, 0);
    fill(context, 2032, 0, 32, 2, 0, 255, 0);
  });
  const Argb green{255, 0, 255, 0};
  for (const double angle : {0.0, std::numbers::pi / 2}) {
    const auto result = TQImage::imageWithWarterImage(*whiteReceiver(), *strip, {100, 50}, angle, 4096);
    ASSERT_NE(result, nullptr);
    testing_support::writeImageOpsArtefact(*result, "watermark-far-past-the-canvas-" + std::to_string(angle));
    for (const auto& [x, y] : {std::pair{0, 0}, {100, 50}, {199, 99}, {0, 99}}) {
      EXPECT_EQ(argbAt(*result, x, y), green) << "angle " << angle << " at " << x << "," << y;
    }
  }
}

TEST(TQImageWatermarkTest, WorksInTheReceiversPixelsWhateverItsScale) {
  // 100 × 50 points at scale 2: the centre point is read in the 200 × 100 pixels.
  const auto result = TQImage::imageWithWarterImage(*whiteReceiver(2.0), *watermark(), {100, 50}, 0, 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->scale(), 1.0);
  EXPECT_EQ(result->size(), platform::Size(200, 100));
  EXPECT_EQ(argbAt(*result, 100, 50), kRed);
  EXPECT_EQ(argbAt(*result, 78, 50), kWhite);
}

TEST(TQImageMasksTest, CoversTheEdgeBandsOnceWithTheColour) {
  struct Case {
    std::string name;
    platform::EdgeInsets insets;
    platform::Color colour;
    std::vector<Probe> probes;
  };
  const Argb halfRed{255, 255, 128, 128};
  const std::vector<Case> cases = {
      {"top tenth", {0.1, 0, 0, 0}, platform::Color::rgba(1, 0, 0), {{100, 5, kRed}, {100, 15, kWhite}, {5, 50, kWhite}}},
      // Half-transparent bands: a corner where two meet is covered once, like the rest of the band.
      {"quarters at half alpha", {0.25, 0.25, 0.25, 0.25}, platform::Color::rgba(1, 0, 0, 0.5),
       {{10, 10, halfRed}, {100, 10, halfRed}, {10, 50, halfRed}, {190, 90, halfRed}, {100, 90, halfRed},
        {100, 50, kWhite}, {52, 27, kWhite}, {148, 73, kWhite}}},
      {"whole", {1, 0, 0, 0}, platform::Color::rgba(1, 0, 0), {{100, 99, kRed}, {0, 0, kRed}}},
      // Bands 8.4 and 16.8 million pixels long, past the reach of Cairo's fixed-point coordinates.
      {"top far past the canvas", {84000, 0, 0, 0}, platform::Color::rgba(1, 0, 0),
       {{0, 0, kRed}, {100, 50, kRed}, {199, 99, kRed}}},
      {"all far past the canvas", {84000, 84000, 84000, 84000}, platform::Color::rgba(1, 0, 0),
       {{0, 0, kRed}, {100, 50, kRed}, {199, 99, kRed}}},
      {"none", {0, 0, 0, 0}, platform::Color::rgba(1, 0, 0), {{0, 0, kWhite}, {199, 99, kWhite}}},
  };
  for (const auto& c : cases) {
    const auto result = TQImage::imageWithMasksInPercent(*whiteReceiver(2.0), c.insets, c.colour);
    ASSERT_NE(result, nullptr) << c.name;
    testing_support::writeImageOpsArtefact(*result, "masks-" + c.name);
    EXPECT_EQ(result->scale(), 1.0);
    EXPECT_EQ(result->size(), platform::Size(200, 100));
    for (const auto& probe : c.probes) {
      const Argb pixel = argbAt(*result, probe.x, probe.y);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pixel[i], probe.colour[i], 1) << c.name << " at " << probe.x << "," << probe.y << " byte " << i;
      }
    }
  }
}

TEST(TQImageWatermarkTest, AReceiverWithoutPixelsGivesNone) {
  const platform::Image empty(platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 10)), 1.0);
  EXPECT_EQ(TQImage::imageWithWarterImage(empty, *watermark(), {0, 0}, 0, 1), nullptr);
  EXPECT_EQ(TQImage::imageWithMasksInPercent(empty, {0.1, 0, 0, 0}, platform::Color::white()), nullptr);
}

}  // namespace
}  // namespace gamehost
