#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using platform::AffineTransform;
using platform::Rect;
using platform::View;

namespace {

void expectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << actual;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << actual;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << actual;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << actual;
}

std::vector<View*> subviewsOf(const View& view) {
  std::vector<View*> list;
  for (const auto& subview : view.subviews()) list.push_back(subview.get());
  return list;
}

}  // namespace

TEST(View, FrameIsDerivedFromCenterBoundsAndTransform) {
  View view(Rect(10, 20, 100, 50));
  EXPECT_EQ(view.bounds(), Rect(0, 0, 100, 50));
  EXPECT_EQ(view.center(), (platform::Point{60, 45}));

  view.setTransform(AffineTransform::makeScale(2, 0.5));
  expectRectNear(view.frame(), Rect(-40, 32.5, 200, 25));
  EXPECT_EQ(view.bounds(), Rect(0, 0, 100, 50)) << "a transform leaves the bounds alone";

  view.setTransform(AffineTransform::identity());
  expectRectNear(view.frame(), Rect(10, 20, 100, 50));
}

TEST(View, SettingTheFrameUnderAScaleKeepsTheUnscaledBounds) {
  // A page view squeezed above a 50-point banner on a 320 x 568 screen.
  View view(Rect(0, 0, 320, 568));
  view.setTransform(AffineTransform::makeScale(1.0, 518.0 / 568.0));
  view.setFrame(Rect(0, 0, 320, 518));
  expectRectNear(view.frame(), Rect(0, 0, 320, 518));
  EXPECT_NEAR(view.bounds().size.height, 568, 1e-9);
  EXPECT_NEAR(view.center().y, 259, 1e-9);

  view.setTransform(AffineTransform::makeScale(1.0, 0.0));
  view.setFrame(Rect(0, 0, 320, 0));
  EXPECT_NEAR(view.bounds().size.height, 568, 1e-9) << "a flattening transform keeps the last bounds";
}

TEST(View, SubviewsKeepDrawingOrderAndMove) {
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  auto child = std::make_shared<View>();
  auto second = std::make_shared<View>();
  a->addSubview(child);
  a->addSubview(second);
  EXPECT_EQ(subviewsOf(*a), (std::vector<View*>{child.get(), second.get()}));

  a->addSubview(child);
  EXPECT_EQ(subviewsOf(*a), (std::vector<View*>{second.get(), child.get()})) << "added again: to the front";

  b->addSubview(child);
  EXPECT_EQ(subviewsOf(*a), (std::vector<View*>{second.get()})) << "moved out of its old superview";
  EXPECT_EQ(child->superview(), b);

  child->removeFromSuperview();
  EXPECT_TRUE(b->subviews().empty());
  EXPECT_EQ(child->superview(), nullptr);
  child->removeFromSuperview();  // no superview: nothing happens
}

TEST(View, RefusesToBecomeItsOwnAncestor) {
  auto parent = std::make_shared<View>();
  auto child = std::make_shared<View>();
  parent->addSubview(child);
  child->addSubview(parent);
  child->addSubview(child);
  EXPECT_TRUE(child->subviews().empty());
  EXPECT_EQ(parent->superview(), nullptr);
}

TEST(View, ConvertsRectsUpToTheRootThroughEachTransform) {
  auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
  auto page = std::make_shared<View>(Rect(0, 0, 320, 568));
  auto inner = std::make_shared<View>(Rect(10, 100, 20, 40));
  root->addSubview(page);
  page->addSubview(inner);
  page->setTransform(AffineTransform::makeScale(1.0, 0.5));
  page->setFrame(Rect(0, 0, 320, 284));
  expectRectNear(page->convertRectToRoot(page->bounds()), Rect(0, 0, 320, 284));
  expectRectNear(inner->convertRectToRoot(inner->bounds()), Rect(10, 50, 20, 20));
}

TEST(View, ChangesInTheTreeReachTheWindowsDisplayHandler) {
  auto window = std::make_shared<platform::Window>(Rect(0, 0, 100, 100));
  auto view = std::make_shared<View>();
  auto deep = std::make_shared<View>();
  int redisplays = 0;
  window->setDisplayHandler([&] { ++redisplays; });
  window->addSubview(view);
  view->addSubview(deep);
  EXPECT_EQ(deep->window(), window);
  redisplays = 0;
  deep->setFrame(Rect(1, 2, 3, 4));
  deep->setHidden(true);
  deep->setBackgroundColor(platform::Color::white());
  EXPECT_EQ(redisplays, 3);

  view->removeFromSuperview();
  redisplays = 0;
  deep->setFrame(Rect(0, 0, 1, 1));
  EXPECT_EQ(redisplays, 0) << "a view out of the window does not reach it";
  EXPECT_EQ(deep->window(), nullptr);
}
