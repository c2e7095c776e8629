#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "tests/uikit/ImagePictures.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::BlendMode;
using platform::Color;
using testing_support::keepPicture;

// A 10 × 10 point picture: the left half opaque red, the right half transparent but for a half-transparent
// red row at the top (y 0 to 2).
std::shared_ptr<platform::Image> halfRed() {
  return picture({10, 10}, 1.0, [](auto& context) {
    fill(context, kRed, {0, 0, 5, 10});
    fill(context, Color::rgba(1, 0, 0, 0.5), {5, 0, 5, 2});
  });
}

using Tint = std::shared_ptr<platform::Image> (*)(const platform::Image&);

struct TintCase {
  const char* name;
  Tint tint;
  // Pixels of the result (20 × 20 on a screen of scale 2): in the opaque half, in the half-transparent
  // row and in the transparent part.
  std::uint32_t opaque, halfTransparent, transparent;
  friend void PrintTo(const TintCase& item, std::ostream* out) { *out << item.name; }
};

constexpr Color kDarkGrey = Color::rgba(0.25, 0.25, 0.25);
constexpr Color kHalfBlue = Color::rgba(0, 0, 1, 0.5);

class Tinting : public ::testing::TestWithParam<TintCase> {
 protected:
  Tinting() { platform::Screen::main().setMode({saved_.size, 2.0}); }
  ~Tinting() override { platform::Screen::main().setMode(saved_); }

 private:
  platform::Screen::Mode saved_ = platform::Screen::main().mode();
};

TEST_P(Tinting, FillsWithTheColourAndDrawsThePictureOverItOnce) {
  const auto& c = GetParam();
  const auto result = c.tint(*halfRed());
  ASSERT_NE(result, nullptr);
  keepPicture(*result, "image-ops", std::string("tint-") + c.name);
  EXPECT_EQ(result->scale(), 2.0);
  EXPECT_EQ(result->size(), (platform::Size{10, 10}));
  expectPixels(*result, {{4, 10, c.opaque}, {15, 1, c.halfTransparent}, {15, 10, c.transparent}});
}

INSTANTIATE_TEST_SUITE_P(
    Shorthands, Tinting,
    ::testing::Values(
        // Destination-in at alpha 1, the colour's own 0.5 replaced: an opaque blue silhouette.
        TintCase{"silhouette",
                 [](const platform::Image& image) { return TQImage::imageWithTintColor(image, kHalfBlue); },
                 0xFF0000FF, 0x80000080, kClearPixel},
        // Overlay on dark grey: red over a backdrop of 0.25 gives 2 × 0.25 × 1 = 0.5 red; the transparent
        // part keeps the grey.
        TintCase{"gradient",
                 [](const platform::Image& image) { return TQImage::imageWithGradientTintColor(image, kDarkGrey); },
                 0xFF800000, 0xFF602020, 0xFF404040},
        TintCase{"overlay_alpha_1",
                 [](const platform::Image& image) { return TQImage::imageWithTintColor(image, kDarkGrey, 1.0); },
                 0xFF800000, 0xFF602020, 0xFF404040},
        // Overlay on a transparent backdrop leaves the picture as it is.
        TintCase{"overlay_alpha_0",
                 [](const platform::Image& image) { return TQImage::imageWithTintColor(image, kDarkGrey, 0.0); },
                 kRedPixel, 0x80800000, kClearPixel},
        // Other modes pass through: multiply over the blue layer darkens red to black.
        TintCase{"multiply",
                 [](const platform::Image& image) {
                   return TQImage::imageWithTintColor(image, kBlue, BlendMode::Multiply, 1.0);
                 },
                 0xFF000000, 0xFF000080, kBluePixel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TintingTest, NoImageForAnEmptyPicture) {
  const auto empty = std::make_shared<platform::Image>(
      platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0)), 1.0);
  EXPECT_EQ(TQImage::imageWithTintColor(*empty, kBlue), nullptr);
}

}  // namespace
}  // namespace gamehost
