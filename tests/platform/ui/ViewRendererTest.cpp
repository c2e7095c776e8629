/*
 * Renders small trees of coloured views into Cairo ARGB32 image surfaces and reads single pixels
 * back to check paint order, hiding, clipping, transforms, alpha groups, corner rounding and the
 * split into layers around native views. Further tests cover how a pass copes with a view that
 * throws, with a tree changed during drawing, and with geometry that is NaN or infinite. Most
 * tests build a tree with the coloured helper, call snapshot or render, and compare pixelAt
 * results against the named pixel constants. Every surface written through a context of the test's
 * own is flushed before its pixels are read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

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

// A native view with no widget behind it that always reports its content ready, so the layer split
// can be exercised without a platform widget.
struct StandIn : platform::NativeView {
  using NativeView::NativeView;
  void* nativeWidget() override { return nullptr; }
  bool isContentReady() const override { return true; }
};

// Returns the view through a shared_ptr because addSubview and the tree hold views that way.
std::shared_ptr<View> coloured(const Rect& frame, Color color) {
  auto view = std::make_shared<View>(frame);
  view->setBackgroundColor(color);
  return view;
}

// Expected pixels in the surfaces' ARGB32 words, compared exactly; kNothing is what a spot nothing
// painted keeps.
constexpr std::uint32_t kRedPixel = 0xFFFF0000;
constexpr std::uint32_t kGreenPixel = 0xFF00FF00;
constexpr std::uint32_t kBluePixel = 0xFF0000FF;
constexpr std::uint32_t kNothing = 0x00000000;

// Draws only one layer of root into a fresh 100 x 100 surface, which Cairo creates cleared, so any
// spot the layer leaves alone reads as kNothing. The context is destroyed and the surface flushed
// before returning, so pixelAt sees every drawn pixel; the returned CairoSurface holds the
// surface.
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
  // Compares the four 8-bit channels one at a time: 0xFF7F0081 passes against 0xFF800080, as no
  // channel is off by more than 1, while 0xFF7E0080 fails on its red channel.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 1) return false;
  }
  return true;
}

}  // namespace

// Root is red, back is green over 0..60 and front is blue over 40..100, so their overlap at (50,
// 50) shows which was painted last. The hidden view covers everything in green and has a blue
// subview, so red at (90, 10) shows that neither it nor its subview was drawn.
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

// The blue subview spans 25..75 in box's coordinates, overhanging box, which ends at 50.
// Unclipped, (60, 60) shows it; with clipsToBounds that spot stays transparent, as root has no
// background, while (40, 40), inside both, stays blue.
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

// Setting the frame under the y scale keeps the bounds at 50 x 50 and moves the center to (25,
// 12.5), so the view shows 25 points tall. At scale 2 the image is 100 pixels wide and the green
// band ends at pixel row 50: row 45 lies inside it, row 55 below it.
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

// Root is red; native is green over the top half, with a blue 10 x 10 subview at its corner; the
// blue banner comes after native. The below layer holds root's and native's own backgrounds but
// nothing drawn after native; the above layer holds what comes after native plus native's
// subviews, and none of the backgrounds from below.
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
  // An alpha below 0 is passed in, and the expectation on (75, 75) requires this green view to
  // leave no trace.
  auto invisible = coloured(Rect(50, 50, 50, 50), kGreen);
  invisible->setAlpha(-1);
  root->addSubview(invisible);

  // At (10, 10) the group holds only blue, since the subview covers the green there, and it lands
  // at half over red: red and blue each come to about 0x80, giving 0xFF800080 with no green in it.
  // At (40, 40) the group holds green alone, so half green over red gives 0xFF808000. Halving 255
  // rounds either way, hence nearPixel.
  const auto image = ViewRenderer::snapshot(*root, 1.0);
  EXPECT_TRUE(nearPixel(pixelAt(image.get(), 10, 10), 0xFF800080u)) << "blue over red at half, with no green below";
  EXPECT_TRUE(nearPixel(pixelAt(image.get(), 40, 40), 0xFF808000u));
  EXPECT_EQ(pixelAt(image.get(), 75, 75), kRedPixel) << "an alpha below 0 draws nothing";
}

TEST(ViewRenderer, SnapshotsAnImageOfTheBoundsInPointsAtTheGivenScale) {
  auto root = coloured(Rect(30, 40, 100, 50), kBlue);
  root->setTransform(AffineTransform::makeScale(2, 2));  // the root's own placement plays no part
  // At each scale the bitmap is the 100 x 50 bounds times the scale, e.g. 300 x 150 at 3, and the
  // point (99, 49), pixel (297, 147) at scale 3, is still blue. Had the frame's (30, 40) origin or
  // the 2x transform shifted the drawing, that pixel would fall outside the view.
  for (const double scale : {1.0, 2.0, 3.0}) {
    const auto image = ViewRenderer::snapshotImage(*root, scale);
    EXPECT_EQ(image->size(), platform::Size(100, 50)) << scale;
    EXPECT_EQ(image->scale(), scale);
    EXPECT_EQ(cairo_image_surface_get_width(image->bitmap()), static_cast<int>(100 * scale));
    EXPECT_EQ(pixelAt(image->bitmap(), static_cast<int>(99 * scale), static_cast<int>(49 * scale)), kBluePixel);
  }
}

// Box is 60 x 60 with radius 10, so its top-left arc is centred at (10, 10): (1, 1) lies about
// 12.7 from it and (58, 58) about 11.3 from (50, 50), both past 10, so red shows through the box
// and its clipped blue subview. Midway along each edge, as at (30, 1), the blue stays.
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

TEST(ViewRenderer, ALayerRadiusOfNoNumberRoundsNothingAndAnInfiniteOneRoundsToHalfTheShorterSide) {
  struct Case {
    const char* name;
    double radius;
    std::uint32_t corner;
  };
  // A NaN radius leaves the corners square, so (5, 5) stays blue. An infinite one is limited to
  // 30, half the 60-point side, making the clip a circle centred at (30, 30): (5, 5) is about 35.4
  // from it and shows red, while (30, 1), (1, 30) and (30, 30) lie within 30 and stay blue.
  const Case cases[] = {{"nan", std::numeric_limits<double>::quiet_NaN(), kBluePixel},
                        {"infinite", std::numeric_limits<double>::infinity(), kRedPixel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = coloured(Rect(0, 0, 100, 100), kRed);
    auto box = coloured(Rect(0, 0, 60, 60), kGreen);
    box->setClipsToBounds(true);
    box->layer().setCornerRadius(c.radius);
    box->addSubview(coloured(Rect(0, 0, 60, 60), kBlue));
    root->addSubview(box);

    const auto image = ViewRenderer::snapshot(*root, 1.0);
    EXPECT_TRUE(
        testing_support::keepPicture(image.get(), "platform-ui", std::string("view-renderer-corner-radius-") + c.name));
    EXPECT_EQ(pixelAt(image.get(), 5, 5), c.corner);
    EXPECT_EQ(pixelAt(image.get(), 30, 1), kBluePixel) << "the middle of each edge stays";
    EXPECT_EQ(pixelAt(image.get(), 1, 30), kBluePixel);
    EXPECT_EQ(pixelAt(image.get(), 30, 30), kBluePixel);
  }
}

namespace {
// Strokes a horizontal line at y = 10.5 with whatever line width the renderer's context holds when
// draw is called.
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

// A line of width 1 centred on y = 10.5 covers exactly y 10 to 11, so pixel row 10 is fully red
// and rows 9 and 11 stay transparent; any wider line would reach into them.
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
// Cairo tells user data apart by the key's address, so this one key serves both the context and
// its target surface.
const cairo_user_data_key_t kFreedKey{};

// Destroy callback for that user data: Cairo calls it with the flag's address when the object
// carrying the data is freed.
void markFreed(void* flag) { *static_cast<bool*>(flag) = true; }

// Fails in the middle of its drawing, with state of its own set and a path begun.
struct Throwing : View {
  using View::View;
  // Off by default, so the render test's context, which that test destroys itself, does not touch
  // the globals.
  bool watchesTheContext = false;
  void draw(cairo_t* context) const override {
    if (watchesTheContext) {
      cairo_set_user_data(context, &kFreedKey, &gContextFreed, &markFreed);
      cairo_surface_set_user_data(cairo_get_target(context), &kFreedKey, &gTargetFreed, &markFreed);
    }
    // The source and rectangle are left in the context at the throw; the render test checks they
    // do not reach the caller's later fill.
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 0, 0, 5, 5);
    throw std::runtime_error("the view cannot draw");
  }
};

// A root with a subview at alpha 0.5 (a group) moved to (10, 10), and the throwing view under it.
std::shared_ptr<View> treeThrowingTwoLevelsDown(std::shared_ptr<Throwing>& throwing) {
  // In root coordinates throwing's origin lies at (20, 20), so its unfinished 5 x 5 rectangle
  // would cover 20..25.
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

  // Each check reads state a leftover of the failed pass would change: an error status, a group
  // target other than the surface, or a translation by faded's or throwing's origin.
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << cairo_status_to_string(cairo_status(cr));
  EXPECT_EQ(cairo_get_group_target(cr), cairo_get_target(cr)) << "no group is left open";
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  EXPECT_EQ(matrix.x0, 0.0);
  EXPECT_EQ(matrix.y0, 0.0);
  // This fill covers only 70..100; had throwing's rectangle stayed in the path, it would paint
  // (22, 22) blue as well.
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 70, 70, 30, 30);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  EXPECT_TRUE(testing_support::keepPicture(surface.get(), "platform-ui", "view-renderer-after-a-throw"));
  EXPECT_EQ(pixelAt(surface.get(), 85, 85), kBluePixel) << "the caller's next paint draws where it says";
  EXPECT_EQ(pixelAt(surface.get(), 5, 5), kRedPixel) << "what was drawn before the throw stays";
  // Exact red at (22, 22) also shows the half-alpha green of faded's group never reached the
  // surface.
  EXPECT_EQ(pixelAt(surface.get(), 22, 22), kRedPixel) << "nor the path the failed view began";
}

TEST(ViewRenderer, ASnapshotOfAViewThatThrowsFreesItsContextAndBitmap) {
  std::shared_ptr<Throwing> throwing;
  const auto root = treeThrowingTwoLevelsDown(throwing);
  // Only this run attaches the user data, and the flags are globals, so they are cleared first;
  // each turns true only when Cairo frees the context or the bitmap surface while the exception
  // passes through snapshot.
  throwing->watchesTheContext = true;
  gContextFreed = gTargetFreed = false;
  EXPECT_THROW((void)ViewRenderer::snapshot(*root, 2.0), std::runtime_error);
  EXPECT_TRUE(gContextFreed);
  EXPECT_TRUE(gTargetFreed);
}

namespace {

// What a view's drawing does to the tree while the renderer walks it.
enum class TreeChange { RemovesTheSiblingAfterIt, AddsViewsToItsSuperview, RemovesItself };

struct TreeChangeCase {
  const char* name;
  TreeChange change;
};

// Green, and changes the tree from its drawing, once.
struct TreeChanging : View {
  TreeChanging(const Rect& frame, TreeChange change) : View(frame), change_(change) { setBackgroundColor(kGreen); }
  void draw(cairo_t*) const override {
    // done_ is mutable because draw is const; the guard makes the change happen in the first pass
    // only.
    if (done_) return;
    done_ = true;
    const auto parent = superview();
    switch (change_) {
      // When this runs, root's last subview is the blue sibling added after this view.
      case TreeChange::RemovesTheSiblingAfterIt:
        parent->subviews().back()->removeFromSuperview();
        break;
      case TreeChange::AddsViewsToItsSuperview:
        // Sixteen additions can make the superview's subview list reallocate while the pass is
        // walking it.
        for (int i = 0; i < 16; ++i) parent->addSubview(std::make_shared<View>(Rect(0, 0, 1, 1)));
        break;
      case TreeChange::RemovesItself:
        // Inside a const draw, shared_from_this gives a pointer to const, hence the cast; with the
        // test's own pointer reset, the tree is the only other owner of this view.
        std::const_pointer_cast<View>(shared_from_this())->removeFromSuperview();
        break;
    }
  }

 private:
  TreeChange change_;
  mutable bool done_ = false;
};

// Lets gtest print a case by its name.
void PrintTo(const TreeChangeCase& c, std::ostream* out) { *out << c.name; }

class ViewRendererTreeChange : public testing::TestWithParam<TreeChangeCase> {};

}  // namespace

// A pass draws the tree as it stood when the pass began; the change shows from the next pass on.
TEST_P(ViewRendererTreeChange, APassDrawsTheTreeAsItWasWhenItBegan) {
  const auto& c = GetParam();
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto changing = std::make_shared<TreeChanging>(Rect(0, 0, 50, 50), c.change);
  changing->addSubview(coloured(Rect(10, 10, 10, 10), kBlue));
  root->addSubview(changing);
  root->addSubview(coloured(Rect(50, 50, 50, 50), kBlue));
  changing.reset();  // the tree alone holds it

  // Green at (5, 5) is changing's own background, (15, 15) its blue subview at 10..20, and (75,
  // 75) the blue sibling at 50..100; each must show whatever the draw did to the tree.
  const auto image = ViewRenderer::snapshot(*root, 1.0);
  EXPECT_EQ(pixelAt(image.get(), 5, 5), kGreenPixel);
  EXPECT_EQ(pixelAt(image.get(), 15, 15), kBluePixel) << "the changing view's own subview";
  EXPECT_EQ(pixelAt(image.get(), 75, 75), kBluePixel) << "the sibling after it";
}

INSTANTIATE_TEST_SUITE_P(ViewRenderer, ViewRendererTreeChange,
                         testing::Values(TreeChangeCase{"RemovesTheSiblingAfterIt",
                                                        TreeChange::RemovesTheSiblingAfterIt},
                                         TreeChangeCase{"AddsViewsToItsSuperview", TreeChange::AddsViewsToItsSuperview},
                                         TreeChangeCase{"RemovesItself", TreeChange::RemovesItself}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A geometry that no number describes, given to a view drawn before a sibling.
struct NoNumberCase {
  const char* name;
  std::function<void(View&)> spoil;
};

void PrintTo(const NoNumberCase& c, std::ostream* out) { *out << c.name; }

class ViewRendererNoNumber : public testing::TestWithParam<NoNumberCase> {};

}  // namespace

// The spoilt view is drawn as an empty one; its later sibling and the caller's own later drawing show.
TEST_P(ViewRendererNoNumber, AViewPlacedByNoNumberIsSkippedAndTheRestDraws) {
  const auto& c = GetParam();
  auto root = coloured(Rect(0, 0, 100, 100), kRed);
  auto spoilt = coloured(Rect(0, 0, 50, 50), kGreen);
  spoilt->addSubview(coloured(Rect(0, 0, 10, 10), kGreen));
  // The spoiling is applied before the view joins root.
  c.spoil(*spoilt);
  root->addSubview(spoilt);
  root->addSubview(coloured(Rect(50, 0, 50, 50), kBlue));

  const platform::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
  cairo_t* cr = cairo_create(surface.get());
  ViewRenderer::render(cr, *root);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << cairo_status_to_string(cairo_status(cr));
  // The caller paints blue over 0..50 x 50..100 after render; seeing it shows the context was left
  // in a usable state.
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 0, 50, 50, 50);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  EXPECT_TRUE(
      testing_support::keepPicture(surface.get(), "platform-ui", std::string("view-renderer-no-number-") + c.name));

  EXPECT_EQ(pixelAt(surface.get(), 25, 25), kRedPixel) << "the spoilt view draws nothing";
  EXPECT_EQ(pixelAt(surface.get(), 75, 25), kBluePixel) << "its later sibling draws";
  EXPECT_EQ(pixelAt(surface.get(), 25, 75), kBluePixel) << "the caller's later drawing shows";
  EXPECT_EQ(pixelAt(surface.get(), 75, 75), kRedPixel);
}

// Six ways to place a view by no number: its center, frame origin, bounds origin or translation
// set to NaN or an infinity.
INSTANTIATE_TEST_SUITE_P(
    ViewRenderer, ViewRendererNoNumber,
    testing::Values(NoNumberCase{"NaNCenter",
                                 [](View& v) {
                                   v.setCenter({kNaN, 25});
                                 }},
                    NoNumberCase{"InfiniteCenter",
                                 [](View& v) {
                                   v.setCenter({25, kInfinity});
                                 }},
                    NoNumberCase{"NaNFrameOrigin", [](View& v) { v.setFrame(Rect(kNaN, kNaN, 50, 50)); }},
                    NoNumberCase{"NaNBoundsOrigin", [](View& v) { v.setBounds(Rect(kNaN, 0, 50, 50)); }},
                    NoNumberCase{"InfiniteBoundsOrigin", [](View& v) { v.setBounds(Rect(0, -kInfinity, 50, 50)); }},
                    NoNumberCase{"NaNTranslation",
                                 [](View& v) { v.setTransform(AffineTransform::makeTranslation(kNaN, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixel counts come from the bounds and the scale however large or meaningless they are: a count that
// is no number is one pixel, and one past any bitmap is left for Cairo to refuse.
TEST(ViewRenderer, ASnapshotOfNoNumberIsOnePixelAndOnePastAnyBitmapIsRefused) {
  // A NaN scale makes the pixel count no number; snapshot answers with a 1 x 1 surface that is
  // left transparent, not with an error.
  const auto view = coloured(Rect(0, 0, 10, 10), kRed);
  const auto ofNoNumber = ViewRenderer::snapshot(*view, kNaN);
  ASSERT_EQ(cairo_surface_status(ofNoNumber.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(ofNoNumber.get()), 1);
  EXPECT_EQ(cairo_image_surface_get_height(ofNoNumber.get()), 1);
  EXPECT_EQ(pixelAt(ofNoNumber.get(), 0, 0), kNothing);

  // 1e300 points wide gives a pixel count no image surface can hold; the refusal comes back in the
  // surface's status, not as an exception.
  view->setBounds(Rect(0, 0, 1e300, 10));
  EXPECT_EQ(cairo_surface_status(ViewRenderer::snapshot(*view, 1.0).get()), CAIRO_STATUS_INVALID_SIZE);
}
