#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/ui/NativeView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"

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
