/*
 * Checks GraphicsContext and BezierPath drawing into images made by GraphicsImageContext, reading
 * the pixels back as premultiplied ARGB words. It covers each blend mode on a single pixel, dashes
 * and their phase, dashed rectangles that reach far past the canvas compared with plain Cairo
 * stroking, the two antialiasing switches, save and restore of state, the order of transform
 * calls, the upside-down placement of drawImage, rounded-rectangle radii and clipping. BezierPath
 * calls take no context: they draw into the current one, which is set while imageByDrawing runs
 * and is absent outside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoSurface.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "tests/support/PixelChecks.h"

using platform::BlendMode;
using platform::Color;
using platform::GraphicsContext;
using platform::GraphicsImageContext;
using testing_support::expectAlphas;
using testing_support::imagePixel;
using testing_support::pixelNear;

namespace {

// EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from a function that
// returns void.
std::shared_ptr<platform::Image> drawn(platform::Size size, const GraphicsImageContext::Drawing& drawing) {
  auto image = GraphicsImageContext::imageByDrawing(size, false, 1.0, drawing);
  EXPECT_NE(image, nullptr);
  return image;
}

// One pixel: an opaque backdrop of (1, 0.5, 0) with a source of (0.5, 0.5, 0.5) drawn over it, or the
// case's own colours where the mode's effect shows better with them.
struct BlendCase {
  BlendMode mode;
  Color backdrop;
  Color source;
  std::uint32_t expected;
  friend void PrintTo(const BlendCase& item, std::ostream* out) { *out << "mode " << static_cast<int>(item.mode); }
};

constexpr Color kBackdrop = Color::rgba(1.0, 0.5, 0.0);
constexpr Color kGrey = Color::rgba(0.5, 0.5, 0.5);

// Rounds each component to a byte, so (1, 0.5, 0) becomes 0xFFFF8000.
std::uint32_t opaque(const Color& color) {
  auto byte = [](double component) { return static_cast<std::uint32_t>(component * 255.0 + 0.5); };
  return 0xFF000000 | byte(color.red) << 16 | byte(color.green) << 8 | byte(color.blue);
}

class BlendModeOnAPixel : public ::testing::TestWithParam<BlendCase> {};

// The backdrop covers both pixels, and only the left one is drawn again under the mode.
TEST_P(BlendModeOnAPixel, CombinesSourceAndBackdropAsTheModeSays) {
  const auto& c = GetParam();
  auto image = drawn({2, 1}, [&](GraphicsContext& context) {
    context.setFillColor(c.backdrop);
    context.fillRect({0, 0, 2, 1});
    context.setBlendMode(c.mode);
    context.setFillColor(c.source);
    context.fillRect({0, 0, 1, 1});
  });
  EXPECT_TRUE(pixelNear(imagePixel(*image, 0, 0), c.expected));
  // Only the filled shape changes, even for the modes that Cairo applies beyond it.
  EXPECT_TRUE(pixelNear(imagePixel(*image, 1, 0), opaque(c.backdrop)));
}

// Worked examples: Multiply gives (1 × 0.5, 0.5 × 0.5, 0) ≈ (0x80, 0x40, 0). Screen gives 1 − (1 −
// b)(1 − s) per channel, which is (1, 0.75, 0.5). DestinationIn and DestinationOut both keep the
// backdrop scaled by 0.5, because the source alpha and one minus it are both 0.5. XOR of two
// opaque colours leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendModeOnAPixel,
    ::testing::Values(BlendCase{BlendMode::Normal, kBackdrop, kGrey, 0xFF808080},
                      BlendCase{BlendMode::Multiply, kBackdrop, kGrey, 0xFF804000},
                      BlendCase{BlendMode::Screen, kBackdrop, kGrey, 0xFFFFBF80},
                      BlendCase{BlendMode::Overlay, kBackdrop, kGrey, 0xFFFF8000},
                      BlendCase{BlendMode::Darken, kBackdrop, kGrey, 0xFF808000},
                      BlendCase{BlendMode::Lighten, kBackdrop, kGrey, 0xFFFF8080},
                      BlendCase{BlendMode::Difference, kBackdrop, kGrey, 0xFF800080},
                      BlendCase{BlendMode::PlusLighter, kBackdrop, kGrey, 0xFFFFFF80},
                      BlendCase{BlendMode::Clear, kBackdrop, kGrey, 0x00000000},
                      BlendCase{BlendMode::Copy, kBackdrop, Color::rgba(0, 0, 1, 0.5), 0x80000080},
                      BlendCase{BlendMode::SourceIn, kBackdrop, Color::rgba(0, 0, 1), 0xFF0000FF},
                      BlendCase{BlendMode::DestinationIn, kBackdrop, Color::rgba(0, 0, 1, 0.5), 0x80804000},
                      BlendCase{BlendMode::DestinationOut, kBackdrop, Color::rgba(0, 0, 1, 0.5), 0x80804000},
                      BlendCase{BlendMode::XOR, kBackdrop, kGrey, 0x00000000}));

TEST(GraphicsContext, DashesAlternateFromTheirPhase) {
  // A 2-wide line along y 2 covers pixel rows 1 and 2, and dashes of 4 on and 4 off from phase 0
  // paint x 0–4, 8–12 and 16–20. Phase 4 starts in a gap, which swaps painted and clear.
  auto stroke = [](double phase) {
    return drawn({20, 4}, [phase](GraphicsContext& context) {
      context.setStrokeColor(Color::black());
      context.setLineWidth(2);
      context.setLineCap(platform::LineCap::Butt);
      context.setLineDash(phase, {4, 4});
      // The path is built with Cairo directly, and strokePath strokes the context's current Cairo
      // path.
      cairo_move_to(context.cairo(), 0, 2);
      cairo_line_to(context.cairo(), 20, 2);
      context.strokePath();
    });
  };
  const auto fromStart = stroke(0);
  const auto shifted = stroke(4);
  testing_support::writeImageOpsArtefact(*fromStart, "context-dashes");
  for (int x : {1, 2, 9, 10, 17}) {
    EXPECT_TRUE(pixelNear(imagePixel(*fromStart, x, 2), 0xFF000000)) << x;
    EXPECT_TRUE(pixelNear(imagePixel(*shifted, x, 2), 0x00000000)) << x;
  }
  for (int x : {5, 6, 13, 14}) {
    EXPECT_TRUE(pixelNear(imagePixel(*fromStart, x, 2), 0x00000000)) << x;
    EXPECT_TRUE(pixelNear(imagePixel(*shifted, x, 2), 0xFF000000)) << x;
  }
}

// A dashed outline stroked through the context, against plain Cairo stroking `reference`: the same
// rectangle, or for one reaching past Cairo's fixed-point range the one that lies whole dash periods
// nearer on each side it reaches past, which shows the same dashes where the canvas is.
struct DashedOutline {
  const char* name;
  platform::Rect rect;
  platform::Rect reference;
  double lineWidth;
  std::vector<double> dashes;
  double phase;
  double turn = 0;  // radians about the canvas's centre
  friend void PrintTo(const DashedOutline& item, std::ostream* out) { *out << item.name; }
};

class DashedOutlines : public ::testing::TestWithParam<DashedOutline> {};

platform::CairoSurface canvas() {
  // A new Cairo image surface starts fully transparent.
  return platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
}

// The rotation is done about the centre (50, 50). Both the context under test and plain Cairo get
// the same setup, so only the way the rectangle is stroked can differ.
void strokeDashed(cairo_t* cairo, const DashedOutline& c) {
  cairo_translate(cairo, 50, 50);
  cairo_rotate(cairo, c.turn);
  cairo_translate(cairo, -50, -50);
  cairo_set_line_width(cairo, c.lineWidth);
  // An empty dash list passes a count of zero, which Cairo takes as a solid line.
  cairo_set_dash(cairo, c.dashes.data(), static_cast<int>(c.dashes.size()), c.phase);
}

// Pixels that differ by more than a few hundredths of a pixel's coverage in a channel: Cairo rounds
// corners to 1/256 of a pixel, so a turned outline whose corners lie elsewhere may end its dashes that
// little apart. A dash out of place differs by whole pixels.
int differingPixels(cairo_surface_t* drawn, cairo_surface_t* expected) {
  cairo_surface_flush(drawn);
  cairo_surface_flush(expected);
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // A tolerance of 12 in a channel is about 0.05 of full coverage.
      differing += !pixelNear(testing_support::pixelAt(drawn, x, y), testing_support::pixelAt(expected, x, y), 12);
    }
  }
  return differing;
}

TEST_P(DashedOutlines, KeepTheDashesOfTheWholeRectangle) {
  const auto& c = GetParam();
  const auto drawn = canvas();
  {
    GraphicsContext context(drawn.get());
    context.setStrokeColor(Color::black());
    strokeDashed(context.cairo(), c);
    context.strokeRect(c.rect);
  }
  const auto expected = canvas();
  cairo_t* plain = cairo_create(expected.get());
  strokeDashed(plain, c);
  // The reference is stroked the plain Cairo way; for the far cases it is the nearer rectangle
  // described above.
  cairo_rectangle(plain, c.reference.origin.x, c.reference.origin.y, c.reference.size.width, c.reference.size.height);
  cairo_stroke(plain);
  cairo_destroy(plain);
  std::string name = std::string("dashed-outline-") + c.name;
  std::replace(name.begin(), name.end(), ' ', '-');
  // Keeps the drawn picture under the given name, and the test fails if it cannot.
  EXPECT_TRUE(testing_support::keepPicture(drawn.get(), "graphics", name));
  EXPECT_EQ(differingPixels(drawn.get(), expected.get()), 0);
}

// Periods: 6 for (3, 3), 16 for (5, 2, 1) taken twice, 5 for (4, 1). 6e9 is a whole number of each.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, DashedOutlines,
    ::testing::Values(
        DashedOutline{"inside", {10, 10, 80, 80}, {10, 10, 80, 80}, 1, {3, 3}, 0},
        DashedOutline{"past the left and right", {-1000, 10, 2100, 80}, {-1000, 10, 2100, 80}, 1, {3, 3}, 0},
        DashedOutline{"past the left and right wider", {-1000, 10, 2100, 80}, {-1000, 10, 2100, 80}, 3, {3, 3}, 0},
        DashedOutline{"past the left and top", {-1000, -990, 1050, 1040}, {-1000, -990, 1050, 1040}, 1, {5, 2, 1}, 2},
        DashedOutline{"past the right and bottom", {20, 30, 5000, 4000}, {20, 30, 5000, 4000}, 2, {4, 1}, 1.5},
        DashedOutline{"half-pixel past the left", {-1000.5, 10.5, 2100, 80}, {-1000.5, 10.5, 2100, 80}, 1, {3, 3}, 4},
        DashedOutline{
            "far past the left and right", {-6e9 - 1000, 10, 1.2e10 + 2100, 80}, {-1000, 10, 2100, 80}, 1, {3, 3}, 0},
        DashedOutline{"far past the left and top",
                      {-6e9 - 1000, -6e9 - 990, 6e9 + 1050, 6e9 + 1040},
                      {-1000, -990, 1050, 1040},
                      1,
                      {5, 2, 1},
                      2},
        DashedOutline{
            "far past the right and bottom", {20, 30, 6e9 + 5000, 6e9 + 4000}, {20, 30, 5000, 4000}, 2, {4, 1}, 1.5},
        DashedOutline{
            "turned past the left and right", {-1000, 10, 2100, 80}, {-1000, 10, 2100, 80}, 1, {3, 3}, 0, 0.3},
        DashedOutline{"turned far past the left and top",
                      {-6e9 - 1000, -6e9 - 990, 6e9 + 1050, 6e9 + 1040},
                      {-1000, -990, 1050, 1040},
                      1,
                      {5, 2, 1},
                      2,
                      -0.5},
        DashedOutline{"solid far past three sides", {-6e9, 50, 1.2e10, 6e9}, {-1000, 50, 2000, 2000}, 3, {}, 0}));

TEST(GraphicsContext, EdgesAreSmoothedOnlyWhileBothSwitchesAreOn) {
  auto halfPixelEdge = [](bool allows, bool should) {
    auto image = drawn({2, 1}, [=](GraphicsContext& context) {
      context.setAllowsAntialiasing(allows);
      context.setShouldAntialias(should);
      context.setFillColor(Color::black());
      context.fillRect({0.5, 0, 1.5, 1});
    });
    // The top byte of the pixel word is alpha.
    return imagePixel(*image, 0, 0) >> 24;
  };
  // The rect starts halfway into pixel 0, so smoothing gives it about half coverage; with either
  // switch off, the pixel must be fully in or fully out.
  EXPECT_NEAR(halfPixelEdge(true, true), 128, 2);
  for (auto [allows, should] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
    const auto alpha = halfPixelEdge(allows, should);
    EXPECT_TRUE(alpha == 0 || alpha == 255) << allows << should << " " << alpha;
  }
}

TEST(GraphicsContext, SavedStateComesBackOnRestore) {
  auto image = drawn({3, 1}, [](GraphicsContext& context) {
    context.setFillColor(Color::rgba(1, 0, 0));
    context.saveGState();
    context.setFillColor(Color::rgba(0, 0, 1));
    context.setAlpha(0.5);
    context.setBlendMode(BlendMode::Copy);
    context.translateCTM(1, 0);
    context.clipToRect({0, 0, 1, 1});
    // The fill goes through the translation and the clip, so it reaches only device pixel 1. Copy
    // then replaces that pixel with half-transparent blue, 0x80000080, and leaves pixel 0
    // untouched.
    context.fillRect({0, 0, 3, 1});
    context.restoreGState();
    EXPECT_EQ(context.blendMode(), BlendMode::Normal);
    EXPECT_EQ(context.alpha(), 1.0);
    // After the restore the colour is red again, with no translation or clip, so this paints pixel
    // 2 opaque red.
    context.fillRect({2, 0, 1, 1});
  });
  EXPECT_TRUE(pixelNear(imagePixel(*image, 0, 0), 0x00000000));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 1, 0), 0x80000080));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 2, 0), 0xFFFF0000));
}

TEST(GraphicsContext, TransformsApplyToUserSpaceSoTheLastActsFirst) {
  auto image = drawn({10, 10}, [](GraphicsContext& context) {
    // A user point (x, y) is scaled to (2x, y), turned to (−y, 2x) and then moved to (10 − y, 2x).
    // The 2 × 3 rect therefore covers device x 7 to 10 and y 0 to 4.
    context.translateCTM(10, 0);
    context.rotateCTM(M_PI / 2);  // x now runs down, y runs left
    context.concatCTM(platform::AffineTransform::makeScale(2, 1));
    context.setFillColor(Color::black());
    context.fillRect({0, 0, 2, 3});  // 4 down, 3 to the left of the right edge
  });
  expectAlphas(*image, {{8, 3, 0xFF}, {6, 3, 0x00}, {8, 4, 0x00}, {7, 0, 0xFF}});
}

TEST(GraphicsContext, DrawImageShowsTheBitmapUpsideDownUnlessFlipped) {
  // Top row red, bottom row blue.
  auto source = drawn({2, 2}, [](GraphicsContext& context) {
    context.setFillColor(Color::rgba(1, 0, 0));
    context.fillRect({0, 0, 2, 1});
    context.setFillColor(Color::rgba(0, 0, 1));
    context.fillRect({0, 1, 2, 1});
  });
  const auto bitmap = source->cgImage();
  // With no flip, the bitmap's top row ends up at the bottom: pixel (0, 0) is blue and (1, 1) is
  // red.
  auto asStored = drawn({2, 2}, [&](GraphicsContext& context) { context.drawImage({0, 0, 2, 2}, *bitmap); });
  auto flipped = drawn({2, 2}, [&](GraphicsContext& context) {
    // Mapping y to 2 − y undoes the inversion, so the rows appear in their stored order.
    context.translateCTM(0, 2);
    context.scaleCTM(1, -1);
    context.drawImage({0, 0, 2, 2}, *bitmap);
  });
  EXPECT_TRUE(pixelNear(imagePixel(*asStored, 0, 0), 0xFF0000FF));
  EXPECT_TRUE(pixelNear(imagePixel(*asStored, 1, 1), 0xFFFF0000));
  EXPECT_TRUE(pixelNear(imagePixel(*flipped, 0, 0), 0xFFFF0000));
  EXPECT_TRUE(pixelNear(imagePixel(*flipped, 1, 1), 0xFF0000FF));
}

TEST(GraphicsContext, RoundedRectanglesHaveCircularCornersNoLargerThanHalfTheShorterSide) {
  auto fill = [](double radius) {
    // The context argument goes unused, because the paths draw into the current context.
    return drawn({40, 20}, [radius](GraphicsContext&) {
      platform::BezierPath::bezierPathWithRoundedRect({0, 0, 40, 20}, radius).fill();
    });
  };
  const auto rounded = fill(8);
  const auto capsule = fill(100);
  testing_support::writeImageOpsArtefact(*rounded, "context-rounded-rect");
  // A corner pixel lies outside the quarter circle; one on the straight edge next to the arc lies inside.
  // (3, 3) lies inside the circle about (8, 8).
  expectAlphas(*rounded, {{0, 0, 0x00}, {1, 1, 0x00}, {8, 0, 0xFF}, {3, 3, 0xFF}, {39, 19, 0x00}});
  // Radius 10: the ends are half circles, so (1, 1) is outside and (10, 0) and (1, 10) inside.
  expectAlphas(*capsule, {{1, 1, 0x00}, {10, 0, 0xFF}, {1, 10, 0xFF}});
}

TEST(GraphicsContext, PathsClipLaterDrawing) {
  auto image = drawn({20, 20}, [](GraphicsContext& context) {
    // Radius 10 on a 20 × 20 square clips to a circle, which leaves the corner pixel (1, 1) clear.
    platform::BezierPath::bezierPathWithRoundedRect({0, 0, 20, 20}, 10).addClip();
    context.setFillColor(Color::black());
    context.fillRect({0, 0, 20, 20});
  });
  expectAlphas(*image, {{1, 1, 0x00}, {10, 10, 0xFF}});
}

TEST(GraphicsContext, KitPathsDrawNothingWithoutACurrentContext) {
  // Outside imageByDrawing there is no current context, so the calls below must return without
  // drawing or failing.
  ASSERT_EQ(GraphicsImageContext::currentContext(), nullptr);
  platform::BezierPath::bezierPathWithRect({0, 0, 1, 1}).fill();
  platform::BezierPath::bezierPathWithRect({0, 0, 1, 1}).addClip();
}

}  // namespace
