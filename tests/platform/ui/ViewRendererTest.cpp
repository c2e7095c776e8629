#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/ui/Layer.h"
#include "platform/ui/NativeView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::AffineTransform;
using platform::Color;
using platform::Rect;
using platform::RenderLayer;
using platform::View;
using platform::ViewRenderer;
using testing_support::pixelAt;

namespace {

constexpr Color kRed = Color::rgba(1, 0, 0);
constexpr Color kGreen = Color::rgba(0, 1, 0);
constexpr Color kBlue = Color::rgba(0, 0, 1);

struct StandIn : platform::NativeView {
  using NativeView::NativeView;
  void* nativeWidget() override { return nullptr; }
  bool isContentReady() const override { return true; }
};

std::shared_ptr<View> coloured(const Rect& frame, Color color) {
  auto view = std::make_shared<View>(frame);
  view->setBackgroundColor(color);
  return view;
}

constexpr std::uint32_t kRedPixel = 0xFFFF0000;
constexpr std::uint32_t kGreenPixel = 0xFF00FF00;
constexpr std::uint32_t kBluePixel = 0xFF0000FF;
constexpr std::uint32_t kNothing = 0x00000000;

platform::CairoSurface renderLayer(const View& root, RenderLayer layer) {
  platform::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
  cairo_t* cr = cairo_create(surface.get());
  ViewRenderer::render(cr, root, layer);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

// Each channel within one step, as blending rounds either way.
bool nearPixel(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 1) return false;
  }
  return true;
}

}  // namespace

TEST(ViewRenderer, PaintsBackgroundsBackToFrontAndSkipsHiddenTrees) {
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto back = coloured(Rect(0, 0, 60, 60), kGreen);
  auto front = coloured(Rect(40, 40, 60, 60), kBlue);
  auto hidden = coloured(Rect(0, 0, 100, 100), kGreen);
  hidden->addSubview(coloured(Rect(0, 0, 100, 100), kBlue));
  hidden->setHidden(true);
  root->addSubview(back);
  root->addSubview(front);
  root->addSubview(hidden);

  const auto image = ViewRenderer::snapshot(*root, 1.0);
  EXPECT_EQ(pixelAt(image.get(), 10, 10), kGreenPixel);
  EXPECT_EQ(pixelAt(image.get(), 50, 50), kBluePixel) << "the later subview lies on top";
  EXPECT_EQ(pixelAt(image.get(), 90, 10), kRedPixel);
}

TEST(ViewRenderer, ClipsSubviewsOnlyWhenAsked) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
  auto box = coloured(Rect(0, 0, 50, 50), kRed);
  box->addSubview(coloured(Rect(25, 25, 50, 50), kBlue));
  root->addSubview(box);

  EXPECT_EQ(pixelAt(ViewRenderer::snapshot(*root, 1.0).get(), 60, 60), kBluePixel);
  box->setClipsToBounds(true);
  const auto clipped = ViewRenderer::snapshot(*root, 1.0);
  EXPECT_EQ(pixelAt(clipped.get(), 60, 60), kNothing);
  EXPECT_EQ(pixelAt(clipped.get(), 40, 40), kBluePixel);
}

TEST(ViewRenderer, PlacesViewsByTheirTransformAndScalesTheImage) {
  auto root = std::make_shared<View>(Rect(0, 0, 50, 50));
  auto squeezed = coloured(Rect(0, 0, 50, 50), kGreen);
  squeezed->setTransform(AffineTransform::makeScale(1.0, 0.5));
  squeezed->setFrame(Rect(0, 0, 50, 25));
  root->addSubview(squeezed);

  const auto image = ViewRenderer::snapshot(*root, 2.0);
  EXPECT_EQ(cairo_image_surface_get_width(image.get()), 100);
  EXPECT_EQ(pixelAt(image.get(), 50, 45), kGreenPixel);
  EXPECT_EQ(pixelAt(image.get(), 50, 55), kNothing);
}

TEST(ViewRenderer, SplitsTheTreeAroundNativeViews) {
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto native = std::make_shared<StandIn>(Rect(0, 0, 100, 50));
  native->setBackgroundColor(kGreen);
  auto banner = coloured(Rect(0, 80, 100, 20), kBlue);
  native->addSubview(coloured(Rect(0, 0, 10, 10), kBlue));
  root->addSubview(native);
  root->addSubview(banner);

  const auto below = renderLayer(*root, RenderLayer::BelowNative);
  EXPECT_EQ(pixelAt(below.get(), 50, 70), kRedPixel);
  EXPECT_EQ(pixelAt(below.get(), 50, 20), kGreenPixel) << "the native view's background lies under its widget";
  EXPECT_EQ(pixelAt(below.get(), 50, 90), kRedPixel) << "views after the native view are not below it";

  const auto above = renderLayer(*root, RenderLayer::AboveNative);
  EXPECT_EQ(pixelAt(above.get(), 50, 90), kBluePixel);
  EXPECT_EQ(pixelAt(above.get(), 5, 5), kBluePixel) << "a native view's subviews lie over its widget";
  EXPECT_EQ(pixelAt(above.get(), 50, 70), kNothing);
  EXPECT_EQ(pixelAt(above.get(), 50, 20), kNothing);
}

// Overlapping subviews of a faded view do not show through each other: the view is drawn as one group.
TEST(ViewRenderer, DrawsAFadedViewWithItsSubviewsAsOneGroup) {
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto faded = coloured(Rect(0, 0, 50, 50), kGreen);
  faded->addSubview(coloured(Rect(0, 0, 25, 25), kBlue));
  faded->setAlpha(0.5);
  root->addSubview(faded);
  auto invisible = coloured(Rect(50, 50, 50, 50), kGreen);
  invisible->setAlpha(-1);
  root->addSubview(invisible);

  const auto image = ViewRenderer::snapshot(*root, 1.0);
  EXPECT_TRUE(nearPixel(pixelAt(image.get(), 10, 10), 0xFF800080u)) << "blue over red at half, with no green below";
  EXPECT_TRUE(nearPixel(pixelAt(image.get(), 40, 40), 0xFF808000u));
  EXPECT_EQ(pixelAt(image.get(), 75, 75), kRedPixel) << "an alpha below 0 draws nothing";
}

TEST(ViewRenderer, SnapshotsAnImageOfTheBoundsInPointsAtTheGivenScale) {
  auto root = coloured(Rect(30, 40, 100, 50), kBlue);
  root->setTransform(AffineTransform::makeScale(2, 2));  // the root's own placement plays no part
  for (const double scale : {1.0, 2.0, 3.0}) {
    const auto image = ViewRenderer::snapshotImage(*root, scale);
    EXPECT_EQ(image->size(), platform::Size(100, 50)) << scale;
    EXPECT_EQ(image->scale(), scale);
    EXPECT_EQ(cairo_image_surface_get_width(image->bitmap()), static_cast<int>(100 * scale));
    EXPECT_EQ(pixelAt(image->bitmap(), static_cast<int>(99 * scale), static_cast<int>(49 * scale)), kBluePixel);
  }
}

TEST(ViewRenderer, RoundsTheBackgroundAndTheClipByTheLayersCornerRadius) {
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto box = coloured(Rect(0, 0, 60, 60), kGreen);
  box->setClipsToBounds(true);
  box->layer().setCornerRadius(10);
  box->addSubview(coloured(Rect(0, 0, 60, 60), kBlue));
  root->addSubview(box);

  const auto image = ViewRenderer::snapshot(*root, 1.0);
  EXPECT_EQ(pixelAt(image.get(), 1, 1), kRedPixel) << "the corner is cut from the box and its subview";
  EXPECT_EQ(pixelAt(image.get(), 58, 58), kRedPixel);
  EXPECT_EQ(pixelAt(image.get(), 30, 1), kBluePixel) << "the edges between the corners stay";
  EXPECT_EQ(pixelAt(image.get(), 1, 30), kBluePixel);
}

namespace {
struct Stroker : View {
  using View::View;
  void draw(cairo_t* context) const override {
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_move_to(context, 0, 10.5);
    cairo_line_to(context, 20, 10.5);
    cairo_stroke(context);
  }
};
}  // namespace

TEST(ViewRenderer, AViewDrawsWithTheDefaultLineWidthOfOnePoint) {
  Stroker view(Rect(0, 0, 20, 20));
  const auto image = ViewRenderer::snapshot(view, 1.0);
  EXPECT_EQ(pixelAt(image.get(), 5, 10), kRedPixel);
  EXPECT_EQ(pixelAt(image.get(), 5, 9), kNothing);
  EXPECT_EQ(pixelAt(image.get(), 5, 11), kNothing);
}

namespace {

// Read by the throwing view's Cairo user data: set when Cairo lets go of the context or its target.
bool gContextFreed = false;
bool gTargetFreed = false;
const cairo_user_data_key_t kFreedKey{};

void markFreed(void* flag) { *static_cast<bool*>(flag) = true; }

// Fails in the middle of its drawing, with state of its own set and a path begun.
struct Throwing : View {
  using View::View;
  bool watchesTheContext = false;
  void draw(cairo_t* context) const override {
    if (watchesTheContext) {
      cairo_set_user_data(context, &kFreedKey, &gContextFreed, &markFreed);
      cairo_surface_set_user_data(cairo_get_target(context), &kFreedKey, &gTargetFreed, &markFreed);
    }
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 0, 0, 5, 5);
    throw std::runtime_error("the view cannot draw");
  }
};

// A root with a subview at alpha 0.5 (a group) moved to (10, 10), and the throwing view under it.
std::shared_ptr<View> treeThrowingTwoLevelsDown(std::shared_ptr<Throwing>& throwing) {
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto faded = coloured(Rect(10, 10, 50, 50), kGreen);
  faded->setAlpha(0.5);
  throwing = std::make_shared<Throwing>(Rect(10, 10, 20, 20));
  faded->addSubview(throwing);
  root->addSubview(faded);
  return root;
}

}  // namespace

// The exception reaches the caller with its context as it was handed in: no group, save or
// translation of the tree's left behind, and no error state, so what it draws next shows.
TEST(ViewRenderer, AViewThatThrowsLeavesTheCallersContextAsItWas) {
  std::shared_ptr<Throwing> throwing;
  const auto root = treeThrowingTwoLevelsDown(throwing);
  const platform::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
  cairo_t* cr = cairo_create(surface.get());
  EXPECT_THROW(ViewRenderer::render(cr, *root), std::runtime_error);

  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << cairo_status_to_string(cairo_status(cr));
  EXPECT_EQ(cairo_get_group_target(cr), cairo_get_target(cr)) << "no group is left open";
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  EXPECT_EQ(matrix.x0, 0.0);
  EXPECT_EQ(matrix.y0, 0.0);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 70, 70, 30, 30);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  EXPECT_TRUE(testing_support::keepPicture(surface.get(), "platform-ui", "view-renderer-after-a-throw"));
  EXPECT_EQ(pixelAt(surface.get(), 85, 85), kBluePixel) << "the caller's next paint draws where it says";
  EXPECT_EQ(pixelAt(surface.get(), 5, 5), kRedPixel) << "what was drawn before the throw stays";
  EXPECT_EQ(pixelAt(surface.get(), 22, 22), kRedPixel) << "nor the path the failed view began";
}

TEST(ViewRenderer, ASnapshotOfAViewThatThrowsFreesItsContextAndBitmap) {
  std::shared_ptr<Throwing> throwing;
  const auto root = treeThrowingTwoLevelsDown(throwing);
  throwing->watchesTheContext = true;
  gContextFreed = gTargetFreed = false;
  EXPECT_THROW((void)ViewRenderer::snapshot(*root, 2.0), std::runtime_error);
  EXPECT_TRUE(gContextFreed);
  EXPECT_TRUE(gTargetFreed);
}
