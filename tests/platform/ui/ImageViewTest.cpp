/*
 * Checks how ImageView draws its picture, by rendering views to Cairo surfaces with
 * ViewRenderer::snapshot and reading back pixels. quarters() builds a 2×2 four-colour picture for
 * the stretch test. A parameterised suite places a plain red 20×10 point picture under each
 * content mode inside a 100×60 view sitting at (50, 50) in a 200×160 root. paintedBox finds where
 * the picture landed, and the result is compared with the expected rectangle. Separate tests cover
 * window redisplay requests when the image changes and the default content mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::ContentMode;
using platform::Rect;
using testing_support::pixelAt;

namespace {

// A 2×2 picture: red, green above; blue, white below.
std::shared_ptr<platform::Image> quarters() {
  // The picture is 2×2 at scale 1, so each coloured square is exactly one pixel.
  return platform::Image::imageWithDrawing({2, 2}, 1.0, [](cairo_t* context) {
    const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
      cairo_set_source_rgb(context, colours[i][0], colours[i][1], colours[i][2]);
      // i % 2 picks the column and i / 2 the row, so i = 0…3 fill top-left, top-right,
      // bottom-left, bottom-right.
      cairo_rectangle(context, i % 2, i / 2, 1, 1);
      cairo_fill(context);
    }
  });
}

TEST(ImageView, StretchesItsPictureOverItsBoundsToTheEdges) {
  platform::ImageView view(Rect(0, 0, 100, 60));
  // With no image nothing is drawn, so the pixel stays fully zero.
  EXPECT_EQ(pixelAt(platform::ViewRenderer::snapshot(view, 1.0).get(), 50, 30), 0u) << "nothing without a picture";

  view.setImage(quarters());
  const auto shot = platform::ViewRenderer::snapshot(view, 1.0);
  // Stretched to 100×60, each quarter covers 50×30 pixels, so (20, 10) falls in the red top-left
  // square.
  EXPECT_EQ(pixelAt(shot.get(), 20, 10), 0xFFFF0000u);
  EXPECT_EQ(pixelAt(shot.get(), 80, 10), 0xFF00FF00u);
  EXPECT_EQ(pixelAt(shot.get(), 20, 50), 0xFF0000FFu);
  EXPECT_EQ(pixelAt(shot.get(), 80, 50), 0xFFFFFFFFu);
  // The corner pixels keep the full colour, so the stretch must not blend neighbouring squares at
  // the border.
  EXPECT_EQ(pixelAt(shot.get(), 0, 0), 0xFFFF0000u) << "no fade at the edges";
  EXPECT_EQ(pixelAt(shot.get(), 99, 59), 0xFFFFFFFFu) << "no fade at the edges";
}

TEST(ImageView, ANewPictureAsksTheWindowToRedisplay) {
  auto window = std::make_shared<platform::Window>(Rect(0, 0, 100, 100));
  auto view = std::make_shared<platform::ImageView>(Rect(0, 0, 10, 10));
  window->addSubview(view);
  int redisplays = 0;
  // The handler counts how often the view asks its window to display again.
  window->setDisplayHandler([&] { ++redisplays; });
  const auto picture = quarters();
  view->setImage(picture);
  EXPECT_EQ(redisplays, 1);
  // Clearing the image counts as a change and also asks for a redisplay.
  view->setImage(nullptr);
  EXPECT_EQ(redisplays, 2);
}

// The smallest rectangle that holds every painted pixel of the picture.
Rect paintedBox(cairo_surface_t* picture) {
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  // The bounds start inverted (left at width, right at 0), so a picture with no painted pixel
  // leaves right ≤ left.
  int left = width, top = height, right = 0, bottom = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A pixel value of zero is treated as unpainted; the root has no background, so only the
      // image paints anything.
      if (pixelAt(picture, x, y) == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // For an empty picture this returns the default Rect rather than a box with a negative size.
  return right > left ? Rect(left, top, right - left, bottom - top) : Rect();
}

struct PlacementCase {
  const char* title;
  ContentMode mode;
  bool clips;
  Rect painted;  // in the space of a 200 × 160 root that holds the 100 × 60 view at (50, 50)
  // This lets gtest print a case by its title.
  friend void PrintTo(const PlacementCase& item, std::ostream* out) { *out << item.title; }
};

class ImageViewContentMode : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ImageViewContentMode, PlacesThePictureInItsBounds) {
  const auto& c = GetParam();
  auto root = std::make_shared<platform::View>(Rect(0, 0, 200, 160));
  auto view = std::make_shared<platform::ImageView>(Rect(50, 50, 100, 60));
  root->addSubview(view);
  view->setContentMode(c.mode);
  // Clipping matters only for aspect fill, which is the one mode that draws outside the bounds.
  view->setClipsToBounds(c.clips);
  // The picture is 20×10 points, stored at scale 2.
  view->setImage(platform::Image::imageWithDrawing({20, 10}, 2.0, [](cairo_t* context) {
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_paint(context);
  }));
  const auto shot = platform::ViewRenderer::snapshot(*root, 1.0);
  // The snapshot is also kept as an artefact named after the case.
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", std::string("image-view-") + c.title));
  EXPECT_EQ(paintedBox(shot.get()), c.painted);
  // The centre of the expected box must read red, which shows the picture itself landed there.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), int(c.painted.midX()), int(c.painted.midY())), 0xFF0000u);
}

// A 20 × 10 point picture.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImageViewContentMode,
    ::testing::Values(PlacementCase{"ScaleToFill", ContentMode::ScaleToFill, false, {50, 50, 100, 60}},
                      PlacementCase{"AspectFit", ContentMode::ScaleAspectFit, false, {50, 55, 100, 50}},
                      PlacementCase{"AspectFillOverflows", ContentMode::ScaleAspectFill, false, {40, 50, 120, 60}},
                      PlacementCase{"AspectFillClipped", ContentMode::ScaleAspectFill, true, {50, 50, 100, 60}},
                      PlacementCase{"Centre", ContentMode::Center, false, {90, 75, 20, 10}},
                      PlacementCase{"Top", ContentMode::Top, false, {90, 50, 20, 10}},
                      PlacementCase{"Right", ContentMode::Right, false, {130, 75, 20, 10}},
                      PlacementCase{"BottomLeft", ContentMode::BottomLeft, false, {50, 100, 20, 10}},
                      PlacementCase{"TopRight", ContentMode::TopRight, false, {130, 50, 20, 10}}),
    [](const auto& info) { return std::string(info.param.title); });

// A new ImageView defaults to ScaleToFill.
TEST(ImageView, ScalesToFillUnlessTold) {
  EXPECT_EQ(platform::ImageView(Rect(0, 0, 10, 10)).contentMode(), ContentMode::ScaleToFill);
}

}  // namespace
