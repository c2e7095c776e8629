// Stretchable images drawn in nine parts; each picture stays in the build's test-artefacts folder.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/graphics/NineSliceDrawing.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::EdgeInsets;
using platform::Image;
using platform::Rect;
using Mode = platform::Image::ResizingMode;
using testing_support::pixelAt;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kGrey = 0xFF808080;

void fill(cairo_t* context, std::uint32_t argb, double x, double y, double width, double height) {
  cairo_set_source_rgb(context, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
  cairo_rectangle(context, x, y, width, height);
  cairo_fill(context);
}

// 20 × 10 points in four coloured quarters: red, green above; blue, yellow below.
std::shared_ptr<Image> quarters(double scale) {
  return Image::imageWithDrawing({20, 10}, scale, [](cairo_t* context) {
    fill(context, kRed, 0, 0, 10, 5);
    fill(context, kGreen, 10, 0, 10, 5);
    fill(context, kBlue, 0, 5, 10, 5);
    fill(context, kYellow, 10, 5, 10, 5);
  });
}

// 20 × 10 points: 5 × 3 coloured corners over upright stripes, white in columns 5-9 and black in 10-14.
std::shared_ptr<Image> cornersOverStripes() {
  return Image::imageWithDrawing({20, 10}, 1.0, [](cairo_t* context) {
    fill(context, kGrey, 0, 0, 20, 10);
    fill(context, kWhite, 5, 0, 5, 10);
    fill(context, kBlack, 10, 0, 5, 10);
    fill(context, kRed, 0, 0, 5, 3);
    fill(context, kGreen, 15, 0, 5, 3);
    fill(context, kBlue, 0, 7, 5, 3);
    fill(context, kYellow, 15, 7, 5, 3);
  });
}

struct Probe {
  int x;
  int y;
  std::uint32_t pixel;
};

struct DrawCase {
  const char* title;
  std::function<std::shared_ptr<Image>()> picture;
  EdgeInsets caps;
  Mode mode;
  platform::Size drawn;
  std::vector<Probe> probes;
  friend void PrintTo(const DrawCase& item, std::ostream* out) { *out << item.title; }
};

// Caps that meet in the middle leave the pixel where the leading caps end to stretch.
const std::vector<Probe> kMeetingCaps = {
    {0, 0, kRed},    {9, 4, kRed},   {10, 4, kGreen},   {9, 5, kBlue},       // the top-left corner is 10 × 5
    {99, 0, kGreen}, {0, 39, kBlue}, {99, 39, kYellow},                      // and so are the others
    {50, 2, kGreen}, {5, 20, kBlue}, {50, 20, kYellow}, {95, 20, kYellow}};  // edges and middle

// No room for the caps: each shrinks to half its size.
const std::vector<Probe> kShrunkCaps = {{0, 0, kRed}, {4, 1, kRed}, {6, 1, kGreen}, {4, 3, kBlue}, {9, 4, kYellow}};

// 5 × 3 corners, the stripes nine times as wide, in the middle and along the edges.
const std::vector<Probe> kStretchedStripes = {{0, 0, kRed},      {4, 2, kRed},     {5, 2, kWhite},   {4, 3, kGrey},
                                              {95, 37, kYellow}, {94, 37, kBlack}, {95, 36, kGrey},  {99, 0, kGreen},
                                              {0, 39, kBlue},    {12, 20, kWhite}, {40, 20, kWhite}, {60, 20, kBlack},
                                              {76, 20, kBlack},  {12, 1, kWhite},  {76, 38, kBlack}};

// The same corners; the stripes repeated at their own width from the caps.
const std::vector<Probe> kTiledStripes = {{4, 2, kRed},     {5, 2, kWhite},   {95, 37, kYellow}, {94, 37, kBlack},
                                          {7, 20, kWhite},  {12, 20, kBlack}, {17, 20, kWhite},  {76, 20, kWhite},
                                          {84, 20, kBlack}, {12, 1, kBlack},  {76, 38, kWhite}};

std::shared_ptr<Image> singleQuarters() { return quarters(1.0); }
std::shared_ptr<Image> doubleQuarters() { return quarters(2.0); }

class StretchableImageDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(StretchableImageDrawing, KeepsTheCornersAndFillsTheRest) {
  const auto& c = GetParam();
  const auto image = c.picture()->resizableImageWithCapInsets(c.caps, c.mode);
  const auto drawn = Image::imageWithDrawing(c.drawn, 1.0, [&](cairo_t* context) {
    image->drawInRect(context, platform::Rect({0, 0}, c.drawn));
  });
  EXPECT_TRUE(testing_support::keepPicture(drawn->bitmap(), "uikit", std::string("stretchable-") + c.title));
  for (const auto& probe : c.probes) {
    EXPECT_EQ(pixelAt(drawn->bitmap(), probe.x, probe.y), probe.pixel) << "at " << probe.x << ", " << probe.y;
  }
}

constexpr EdgeInsets kHalves{5, 10, 5, 10};
constexpr EdgeInsets kStripeCaps{3, 5, 3, 5};
constexpr platform::Size kWide{100, 40};

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchableImageDrawing,
    ::testing::Values(DrawCase{"MeetingCaps", singleQuarters, kHalves, Mode::Tile, kWide, kMeetingCaps},
                      DrawCase{"MeetingCapsStretched", singleQuarters, kHalves, Mode::Stretch, kWide, kMeetingCaps},
                      // Caps are in points: the same corners from a bitmap of twice the pixels.
                      DrawCase{"MeetingCapsAtScale2", doubleQuarters, kHalves, Mode::Tile, kWide, kMeetingCaps},
                      DrawCase{"CapsShrunk", singleQuarters, kHalves, Mode::Tile, {10, 5}, kShrunkCaps},
                      DrawCase{"StripesStretched", cornersOverStripes, kStripeCaps, Mode::Stretch, kWide,
                               kStretchedStripes},
                      DrawCase{"StripesTiled", cornersOverStripes, kStripeCaps, Mode::Tile, kWide, kTiledStripes}),
    [](const auto& info) { return std::string(info.param.title); });

// 5 × 5 points, a grey frame of one point around a middle of three columns, red, green and blue, the
// lowest of its rows yellow: tiled, the middle repeats every 3 points.
std::shared_ptr<Image> framedColumns() {
  const auto picture = Image::imageWithDrawing({5, 5}, 1.0, [](cairo_t* context) {
    fill(context, kGrey, 0, 0, 5, 5);
    fill(context, kRed, 1, 1, 1, 3);
    fill(context, kGreen, 2, 1, 1, 3);
    fill(context, kBlue, 3, 1, 1, 3);
    fill(context, kYellow, 1, 3, 3, 1);
  });
  return picture->resizableImageWithCapInsets({1, 1, 1, 1}, Mode::Tile);
}

using Canvas = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Canvas canvas(int width, int height) {
  return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy};
}

// Draws the image in `rect` on the canvas, shifted by (dx, dy); answers the pieces it drew.
std::size_t drawOn(cairo_surface_t* surface, const Image& image, const Rect& rect, double dx = 0, double dy = 0) {
  cairo_t* context = cairo_create(surface);
  cairo_translate(context, dx, dy);
  const std::size_t pieces = platform::NineSliceDrawing::draw(context, image, rect);
  cairo_destroy(context);
  cairo_surface_flush(surface);
  return pieces;
}

// Where the pictures differ, with (dx, dy) added to the first's coordinates in the second; none if nowhere.
std::optional<std::pair<int, int>> firstDifference(cairo_surface_t* a, cairo_surface_t* b, int dx, int dy) {
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      if (pixelAt(a, x, y) != pixelAt(b, x + dx, y + dy)) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

struct TiledCase {
  const char* title;
  Rect rect;
  // A rectangle with the same tiles over the canvas whose caps lie out of sight, or hold none.
  Rect sameTiles;
  friend void PrintTo(const TiledCase& item, std::ostream* out) { *out << item.title; }
};

class TiledImageOnASmallCanvas : public ::testing::TestWithParam<TiledCase> {};

// On a 100 × 100 canvas each axis shows at most 35 tiles of the middle and its two caps, however long
// the rectangle: no more than 37 × 37 pieces, in the same places as on a rectangle just past the canvas.
TEST_P(TiledImageOnASmallCanvas, DrawsOnlyTheTilesInSightWhereTheyWouldBe) {
  const auto& c = GetParam();
  const auto image = framedColumns();
  const auto drawn = canvas(100, 100);
  EXPECT_LE(drawOn(drawn.get(), *image, c.rect), 37u * 37u);
  const auto expected = canvas(100, 100);
  drawOn(expected.get(), *image, c.sameTiles);
  EXPECT_TRUE(testing_support::keepPicture(drawn.get(), "uikit", std::string("tiled-") + c.title));
  EXPECT_EQ(firstDifference(drawn.get(), expected.get(), 0, 0), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiledImageOnASmallCanvas,
                         ::testing::Values(TiledCase{"TheCanvasSize", {0, 0, 100, 100}, {0, 0, 100, 100}},
                                           TiledCase{"Long", {0, 0, 3000, 30}, {0, 0, 103, 30}},
                                           TiledCase{"Huge", {0, 0, 30000, 30000}, {0, 0, 103, 103}},
                                           TiledCase{"LongAndThin", {0, 0, 1e8, 10}, {0, 0, 103, 10}},
                                           TiledCase{"Endless", {0, 0, 1e17, 10}, {0, 0, 103, 10}},
                                           TiledCase{"EndlessDown", {0, 0, 10, 1e17}, {0, 0, 10, 103}},
                                           // The middle starts at -2999, a whole number of tiles before -2.
                                           TiledCase{
                                               "StartingFarAbove", {-3000, -3000, 6100, 6100}, {-3, -3, 106, 106}}),
                         [](const auto& info) { return std::string(info.param.title); });

// Part of an ordinary rectangle in sight shows what that part of it shows when all of it is.
TEST(TiledImage, ShowsTheSamePixelsWhereverTheCanvasCutsIt) {
  const auto image = cornersOverStripes()->resizableImageWithCapInsets(kStripeCaps, Mode::Tile);
  const Rect rect(-52.5, -20, 300, 100);
  const auto whole = canvas(301, 100);
  drawOn(whole.get(), *image, rect, 53, 20);
  const auto cut = canvas(100, 40);
  drawOn(cut.get(), *image, rect);
  EXPECT_TRUE(testing_support::keepPicture(whole.get(), "uikit", "tiled-whole"));
  EXPECT_TRUE(testing_support::keepPicture(cut.get(), "uikit", "tiled-cut"));
  EXPECT_EQ(firstDifference(cut.get(), whole.get(), 53, 20), std::nullopt);
}

TEST(StretchableImage, IsANewImageOnTheSameBitmap) {
  const auto original = quarters(2.0);
  const auto stretchable = original->resizableImageWithCapInsets({1, 2, 3, 4});
  EXPECT_NE(stretchable, original);
  EXPECT_EQ(stretchable->bitmap(), original->bitmap());
  EXPECT_EQ(stretchable->scale(), 2.0);
  EXPECT_EQ(stretchable->size(), original->size());
  EXPECT_EQ(stretchable->capInsets(), (EdgeInsets{1, 2, 3, 4}));
  EXPECT_EQ(stretchable->resizingMode(), Mode::Tile) << "tiles unless told";
  EXPECT_EQ(original->capInsets(), EdgeInsets{}) << "the original stays as it was";
  EXPECT_EQ(original->resizableImageWithCapInsets({}, Mode::Stretch)->resizingMode(), Mode::Stretch);
}

TEST(StretchableImage, OutlivesTheImageItWasMadeFrom) {
  auto original = quarters(1.0);
  const auto stretchable = original->resizableImageWithCapInsets({5, 10, 5, 10});
  original.reset();
  EXPECT_EQ(pixelAt(stretchable->bitmap(), 0, 0), kRed);
}

}  // namespace
