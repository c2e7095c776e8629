/*
 * Tests three TQImage operations on pictures drawn with cairo. The first is a stretchable
 * background loaded by name from a temporary main bundle. The second is the Gaussian blur, whose
 * result grows by the blur's reach and comes back at scale 1. The third is scaling to a target
 * size, which fills the target with the aspect kept and the overflow cut off. crossed draws white
 * with one black row band and one black column band, so probes can tell where the picture landed.
 * The scaling cases also require thumbnailImageWithSize to give the same bytes, and further cases
 * check sizes and radii that must give no image.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "tests/support/ImageOps.h"
#include "tests/support/TempDir.h"
#include "uikit/TQImage.h"

using testing_support::argbAt;
using testing_support::fill;
using testing_support::pictureOf;
using testing_support::pixelHeight;
using testing_support::pixelWidth;

namespace gamehost {
namespace {

TEST(TQImageBackgroundTest, StretchesTheNamedImageAboutItsMiddle) {
  testing_support::TempDir bundle;
  const auto field = pictureOf(40, 20, [](cairo_t* context) { fill(context, 0, 0, 40, 20, 0, 128, 0); });
  ASSERT_EQ(cairo_surface_write_to_png(field->bitmap(), (bundle / "field.png").c_str()), CAIRO_STATUS_SUCCESS);
  const auto oldBundle = platform::Bundle::main()->bundlePath();
  platform::Bundle::setMainPath(bundle.path());

  const auto background = TQImage::quicklyBackgroundImageWithImageName("field");
  const auto missing = TQImage::quicklyBackgroundImageWithImageName("no such field");

  // The main bundle is restored before any ASSERT, so a failure below cannot leave later tests
  // loading from the temporary directory.
  platform::Bundle::setMainPath(oldBundle);
  ASSERT_NE(background, nullptr);
  // Half the 40 by 20 picture each way: 10 at top and bottom, 20 at left and right.
  EXPECT_EQ(background->capInsets(), (platform::EdgeInsets{10, 20, 10, 20}));
  EXPECT_EQ(background->resizingMode(), platform::Image::ResizingMode::Stretch);
  EXPECT_EQ(missing, nullptr);
}

TEST(TQImageBlurTest, TheCopyTakesTheBlursWholeExtentAtScaleOne) {
  // 40 × 20 points at scale 2 are 80 × 40 pixels; a radius of 5 reaches 15 pixels further each way.
  const auto picture = pictureOf(80, 40, [](cairo_t* context) { fill(context, 0, 0, 80, 40, 0, 0, 255); }, 2.0);
  const auto blurred = TQImage::imageWithGaussianBlurByRadius(*picture, 5);
  ASSERT_NE(blurred, nullptr);
  EXPECT_EQ(blurred->scale(), 1.0);
  // 80 + 2 × 15 = 110 wide and 40 + 2 × 15 = 70 high, at scale 1.
  EXPECT_EQ(blurred->size(), platform::Size(110, 70));
  // The centre stays solid blue; argbAt lists alpha first.
  EXPECT_EQ(argbAt(*blurred, 55, 35), (std::array<int, 4>{255, 0, 0, 255}));
  // The corner lies at the edge of the blur's reach, and its alpha is zero.
  EXPECT_EQ(argbAt(*blurred, 0, 0)[0], 0);

  const auto photograph = TQImage::imageWithGaussianBlurByRadius(*testing_support::photograph("face.png"), 10);
  ASSERT_NE(photograph, nullptr);
  EXPECT_EQ(photograph->size(), platform::Size(572, 572));
  testing_support::writeImageOpsArtefact(*photograph, "blur-face-radius-10");
}

// White with a black band over rows 60..79 and another over columns 60..79.
std::shared_ptr<platform::Image> crossed(int width, int height) {
  return pictureOf(width, height, [&](cairo_t* context) {
    fill(context, 0, 0, width, height, 255, 255, 255);
    fill(context, 0, 60, width, 20, 0, 0, 0);
    fill(context, 60, 0, 20, height, 0, 0, 0);
  });
}

TEST(TQImageScaleTest, FillsTheTargetKeepingTheAspectAndCutsOffTheRest) {
  struct Probe {
    int x, y;
    bool black;
  };
  struct Case {
    std::string name;
    int width, height;   // the receiver's pixels
    platform::Size target;
    int canvasWidth, canvasHeight;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      // Drawn at (0, −25, 100, 100): the row band lands on y 5..15, the column band on x 30..40.
      {"wider", 200, 200, {100, 50}, 100, 50,
       {{80, 10, true}, {80, 2, false}, {80, 18, false}, {35, 45, true}, {45, 45, false}}},
      // Drawn at (−25, 0, 100, 100): the column band on x 5..15, the row band on y 30..40.
      {"taller", 200, 200, {50, 100}, 50, 100,
       {{10, 80, true}, {2, 80, false}, {18, 80, false}, {45, 35, true}, {45, 45, false}}},
      // Canvas 100 × 50, drawn at (0, −24.9, 100.7, 100.7): the row band on y 5.3..14.9.
      {"fractional", 200, 200, {100.7, 50.9}, 100, 50, {{80, 6, true}, {80, 14, true}, {80, 4, false}, {80, 16, false}}},
      // The same ratio: drawn at (0, 0, 100, 50), nothing cut.
      {"same ratio", 200, 100, {100, 50}, 100, 50, {{80, 35, true}, {35, 10, true}, {80, 10, false}}},
  };
  for (const auto& c : cases) {
    const auto receiver = crossed(c.width, c.height);
    const auto scaled = TQImage::imageWithScaledToSize(*receiver, c.target);
    ASSERT_NE(scaled, nullptr) << c.name;
    testing_support::writeImageOpsArtefact(*scaled, "scaled-" + c.name);
    EXPECT_EQ(scaled->scale(), 1.0);
    EXPECT_EQ(pixelWidth(*scaled), c.canvasWidth) << c.name;
    EXPECT_EQ(pixelHeight(*scaled), c.canvasHeight) << c.name;
    for (const auto& probe : c.probes) {
      const auto pixel = argbAt(*scaled, probe.x, probe.y);
      // With alpha first, black is {255, 0, 0, 0} and white is all 255.
      EXPECT_EQ(pixel, probe.black ? (std::array<int, 4>{255, 0, 0, 0}) : (std::array<int, 4>{255, 255, 255, 255}))
          << c.name << " at " << probe.x << "," << probe.y;
    }
    const auto thumbnail = TQImage::thumbnailImageWithSize(*receiver, c.target);
    ASSERT_NE(thumbnail, nullptr);
    const auto bytes = [](const platform::Image& image) {
      const auto* data = cairo_image_surface_get_data(image.bitmap());
      // The bytes span stride × rows, padding included, so the thumbnail must match the scaled
      // image exactly.
      return std::vector<unsigned char>(data, data + cairo_image_surface_get_stride(image.bitmap()) * pixelHeight(image));
    };
    EXPECT_EQ(bytes(*thumbnail), bytes(*scaled)) << c.name;
  }
}

TEST(TQImageScaleTest, AStripDrawnFarPastTheCanvasShowsItsMiddle) {
  // 1 × 4096 red with a green middle (rows 2032..2063), scaled to 4096 × 1: drawn 16.8 million pixels
  // high, centred, past the reach of Cairo's fixed-point coordinates. The row kept is the strip's middle,
  // not the whole strip squashed.
  const auto strip = pictureOf(1, 4096, [](cairo_t* context) {
    fill(context, 0, 0, 1, 4096, 255, 0, 0);
    fill(context, 0, 2032, 1, 32, 0, 255, 0);
  });
  const auto scaled = TQImage::imageWithScaledToSize(*strip, {4096, 1});
  ASSERT_NE(scaled, nullptr);
  testing_support::writeImageOpsArtefact(*scaled, "scaled-strip-far-past-the-canvas");
  ASSERT_EQ(pixelWidth(*scaled), 4096);
  ASSERT_EQ(pixelHeight(*scaled), 1);
  // The ends and the middle of the row are all green, so the row kept is the strip's middle.
  for (const int x : {0, 1, 2048, 4095}) EXPECT_EQ(argbAt(*scaled, x, 0), (std::array<int, 4>{255, 0, 255, 0})) << x;
}

TEST(TQImageScaleTest, ImpossibleSizesGiveNone) {
  const auto receiver = crossed(200, 200);
  // A zero-width bitmap, which leaves nothing to scale.
  const platform::Image empty(platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 10)), 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Refused targets: a width below one, a zero height, a negative width, NaN, a width of 20000, a
  // 16384 square and a huge width.
  const platform::Size targets[] = {{0.5, 10}, {10, 0}, {-10, 10}, {nan, 10}, {20000, 10}, {16384, 16384}, {1e300, 1}};
  for (const auto& target : targets) {
    EXPECT_EQ(TQImage::imageWithScaledToSize(*receiver, target), nullptr) << target.width << " x " << target.height;
  }
  EXPECT_EQ(TQImage::imageWithScaledToSize(empty, {10, 10}), nullptr);
  // 16384 by 1 is accepted, so the 16384 square is refused for its area and not for its width
  // alone.
  EXPECT_NE(TQImage::imageWithScaledToSize(*receiver, {16384, 1}), nullptr);
}

TEST(TQImageBlurTest, ARadiusTooLargeForAnyBitmapGivesNone) {
  const auto receiver = crossed(100, 100);
  // A radius of a million, or an infinite one, gives null. A radius of 0 returns an image the size
  // of the original.
  EXPECT_EQ(TQImage::imageWithGaussianBlurByRadius(*receiver, 1e6), nullptr);
  EXPECT_EQ(TQImage::imageWithGaussianBlurByRadius(*receiver, std::numeric_limits<double>::infinity()), nullptr);
  const auto unblurred = TQImage::imageWithGaussianBlurByRadius(*receiver, 0);
  ASSERT_NE(unblurred, nullptr);
  EXPECT_EQ(unblurred->size(), platform::Size(100, 100));
}

}  // namespace
}  // namespace gamehost
