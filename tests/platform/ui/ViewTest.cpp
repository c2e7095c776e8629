/*
 * Checks View's geometry, subview tree, coordinate conversion, hit testing, touch forwarding and a
 * few stored properties. A view's frame is derived from its center, bounds and transform, so
 * several tests set a transform, then a frame, and read the bounds and center back through
 * expectRectNear's 1e-9 tolerance. Tree tests keep only weak references, or reset their own
 * pointers, so that the tree alone owns a view and a move shows whether it survives. Hit testing
 * runs against a fixture of named views and reports the view it finds by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::View;

namespace {

// Compares each coordinate to within 1e-9, since transforms leave rounding error; the actual rect
// is streamed with every failure.
void expectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << actual;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << actual;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << actual;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << actual;
}

// Raw pointers, so expected orders can be written as vectors and compared by identity.
std::vector<View*> subviewsOf(const View& view) {
  std::vector<View*> list;
  for (const auto& subview : view.subviews()) list.push_back(subview.get());
  return list;
}

// A root, a view in it and a view in that.
struct Nested {
  // The subviews are added here, so leaf's frame is taken in middle's bounds and middle's in
  // root's.
  Nested(const Rect& rootFrame, const Rect& middleFrame, const Rect& leafFrame)
      : root(std::make_shared<View>(rootFrame)),
        middle(std::make_shared<View>(middleFrame)),
        leaf(std::make_shared<View>(leafFrame)) {
    root->addSubview(middle);
    middle->addSubview(leaf);
  }
  std::shared_ptr<View> root;
  std::shared_ptr<View> middle;
  std::shared_ptr<View> leaf;
};

}  // namespace

TEST(View, FrameIsDerivedFromCenterBoundsAndTransform) {
  View view(Rect(10, 20, 100, 50));
  EXPECT_EQ(view.bounds(), Rect(0, 0, 100, 50));
  // The center is the origin plus half the size: (10 + 50, 20 + 25).
  EXPECT_EQ(view.center(), (platform::Point{60, 45}));

  // The scale acts about the center (60, 45): width 200, height 25, origin (60 - 100, 45 - 12.5) =
  // (-40, 32.5).
  view.setTransform(AffineTransform::makeScale(2, 0.5));
  expectRectNear(view.frame(), Rect(-40, 32.5, 200, 25));
  EXPECT_EQ(view.bounds(), Rect(0, 0, 100, 50)) << "a transform leaves the bounds alone";

  view.setTransform(AffineTransform::identity());
  expectRectNear(view.frame(), Rect(10, 20, 100, 50));
}

TEST(View, SettingTheFrameUnderAScaleKeepsTheUnscaledBounds) {
  // A page view squeezed above a 50-point banner on a 320 x 568 screen.
  View view(Rect(0, 0, 320, 568));
  // Under a y scale of 518/568, setFrame's height of 518 divides back to bounds 568 tall, and the
  // center's y is half of 518, so 259.
  view.setTransform(AffineTransform::makeScale(1.0, 518.0 / 568.0));
  view.setFrame(Rect(0, 0, 320, 518));
  expectRectNear(view.frame(), Rect(0, 0, 320, 518));
  EXPECT_NEAR(view.bounds().size.height, 568, 1e-9);
  EXPECT_NEAR(view.center().y, 259, 1e-9);

  // A y scale of 0 gives no height to divide by, so the bounds keep 568.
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

  // Adding an existing subview again moves it to the end of the list, the place drawn last and
  // lying on top.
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
  // The first call would make parent its own descendant and the second would make child its own
  // subview; both leave the tree as it was.
  child->addSubview(parent);
  child->addSubview(child);
  EXPECT_TRUE(child->subviews().empty());
  EXPECT_EQ(parent->superview(), nullptr);
}

namespace {

// A view passed in as an element of a superview's own list, which that list alone holds: `a` holds
// `count` views, and the one at `index` is handed to `b` (or back to `a`, which brings it to the front).
struct ListElementMove {
  const char* name;
  std::size_t count;
  std::size_t index;
  bool toSameSuperview;
};

void PrintTo(const ListElementMove& c, std::ostream* out) { *out << c.name; }

class ViewTakenFromAList : public testing::TestWithParam<ListElementMove> {};

}  // namespace

TEST_P(ViewTakenFromAList, MovesWholeAndLeavesTheOthersWhereTheyWere) {
  const auto& c = GetParam();
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  // Only weak references are kept here, so a's list is each view's sole owner.
  std::vector<std::weak_ptr<View>> held;
  for (std::size_t i = 0; i < c.count; ++i) {
    auto view = std::make_shared<View>();
    held.push_back(view);
    a->addSubview(view);
  }
  const auto target = c.toSameSuperview ? a : b;
  const std::weak_ptr<View> moved = held[c.index];

  // The argument is a reference into a's own list; moved.lock() still being non-null afterwards
  // shows the view outlived leaving the list that held its only strong reference.
  target->addSubview(a->subviews()[c.index]);

  ASSERT_NE(moved.lock(), nullptr) << "the view outlives its old list's hold on it";
  ASSERT_FALSE(target->subviews().empty());
  EXPECT_EQ(target->subviews().back(), moved.lock()) << "it is the new front-most subview";
  EXPECT_EQ(moved.lock()->superview(), target);
  for (std::size_t i = 0; i < c.count; ++i) {
    if (i == c.index) continue;
    const auto other = held[i].lock();
    ASSERT_NE(other, nullptr) << "view " << i;
    EXPECT_EQ(other->superview(), a) << "view " << i;
  }
  std::size_t listed = 0;
  for (const auto& subview : a->subviews()) {
    EXPECT_EQ(subview->superview(), a) << "a lists only what it holds";
    ++listed;
  }
  // a keeps every view when the move was to its own front and loses one otherwise:
  // FirstOfTwoToAnother leaves a with 1.
  EXPECT_EQ(listed, c.toSameSuperview ? c.count : c.count - 1);
}

INSTANTIATE_TEST_SUITE_P(View, ViewTakenFromAList,
                         testing::Values(ListElementMove{"OnlyViewToAnother", 1, 0, false},
                                         ListElementMove{"FirstOfTwoToAnother", 2, 0, false},
                                         ListElementMove{"LastOfTwoToAnother", 2, 1, false},
                                         ListElementMove{"FirstOfTwoToTheFront", 2, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(View, ARecognizerTakenFromAnotherViewsListMovesWhole) {
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  a->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>());
  const std::weak_ptr<platform::GestureRecognizer> recognizer = a->gestureRecognizers().front();

  // The same case for recognizers: the argument is an element of a's recognizer list, which alone
  // holds the recognizer strongly.
  b->addGestureRecognizer(a->gestureRecognizers().front());

  ASSERT_NE(recognizer.lock(), nullptr);
  EXPECT_TRUE(a->gestureRecognizers().empty());
  ASSERT_EQ(b->gestureRecognizers().size(), 1u);
  EXPECT_EQ(b->gestureRecognizers().front(), recognizer.lock());
  EXPECT_EQ(recognizer.lock()->view(), b);
}

TEST(View, ConvertsRectsUpToTheRootThroughEachTransform) {
  const Nested nested(Rect(0, 0, 320, 568), Rect(0, 0, 320, 568), Rect(10, 100, 20, 40));
  const auto& page = nested.middle;
  const auto& inner = nested.leaf;
  // Page's bounds stay 320 x 568 with center (160, 142), so inner's y of 100 maps to 142 + (100 -
  // 284) * 0.5 = 50, and its height of 40 halves to 20.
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
  // Three changes to a view two levels below the window each reach the handler once.
  deep->setFrame(Rect(1, 2, 3, 4));
  deep->setHidden(true);
  deep->setBackgroundColor(platform::Color::white());
  EXPECT_EQ(redisplays, 3);

  view->removeFromSuperview();
  redisplays = 0;
  // Once its ancestor is removed, deep's window is nullptr, and its changes are counted nowhere.
  deep->setFrame(Rect(0, 0, 1, 1));
  EXPECT_EQ(redisplays, 0) << "a view out of the window does not reach it";
  EXPECT_EQ(deep->window(), nullptr);
}

TEST(View, ConvertsThroughTheWholeChainOfTransformsAtOnce) {
  // A child turned back by as much as its parent is turned stands upright: its rectangle in the root
  // is the child's own size, not the box around a box.
  const Nested nested(Rect(0, 0, 400, 400), Rect(100, 100, 200, 200), Rect(50, 50, 100, 100));
  const auto& parent = nested.middle;
  const auto& child = nested.leaf;
  // Parent's center is (200, 200) and child's center (100, 100) is the middle of parent's bounds;
  // the two rotations cancel, so child stands upright over (150, 150) to (250, 250).
  parent->setTransform(AffineTransform::makeRotation(std::numbers::pi / 4));
  child->setTransform(AffineTransform::makeRotation(-std::numbers::pi / 4));
  expectRectNear(child->convertRectToRoot(child->bounds()), Rect(150, 150, 100, 100));

  const Point corner = child->convertPointToRoot({0, 0});
  EXPECT_NEAR(corner.x, 150, 1e-9);
  EXPECT_NEAR(corner.y, 150, 1e-9);
  // (160, 170) lies 10 and 20 beyond child's corner at (150, 150), and the combined transform is
  // the identity.
  const Point back = child->convertPointFromRoot({160, 170});
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 20, 1e-9);

  // A zero x scale cannot be inverted, so a point from the root has no place in child and its x
  // comes back NaN.
  child->setTransform(AffineTransform::makeScale(0, 1));
  EXPECT_TRUE(std::isnan(child->convertPointFromRoot({160, 170}).x)) << "no point inside a flattened view";
}

namespace {

// A tree of named views over a 320 x 568 root, for hit testing.
class HitTesting : public testing::Test {
 protected:
  HitTesting() {
    add("content", root, Rect(0, 0, 320, 568));
    add("back", "content", Rect(0, 0, 200, 200));
    add("front", "content", Rect(100, 100, 200, 200));
    add("child", "front", Rect(10, 10, 50, 50));
    add("overhang", "front", Rect(180, 180, 50, 50));
    add("hidden", "content", Rect(0, 300, 100, 100))->setHidden(true);
    add("under hidden", "hidden", Rect(0, 0, 100, 100));
    add("disabled", "content", Rect(100, 300, 100, 100))->setUserInteractionEnabled(false);
    add("under disabled", "disabled", Rect(0, 0, 100, 100));
    // Offset's bounds origin of (50, 50) puts that point at its top-left corner, so a subview
    // framed at 50..70 sits in that corner.
    add("offset", "content", Rect(200, 300, 100, 100))->setBounds(Rect(50, 50, 100, 100));
    add("under offset", "offset", Rect(50, 50, 20, 20));
    // Halved's 100 x 100 frame at (100, 450) is scaled by half about its center (150, 500), so it
    // shows over 125..175 x 475..525.
    add("halved", "content", Rect(100, 450, 100, 100))->setTransform(AffineTransform::makeScale(0.5, 0.5));
    add("under halved", "halved", Rect(0, 0, 20, 20));
  }

  // views.at throws for a parent name not added yet, so each add must come after its parent's.
  std::shared_ptr<View> add(const std::string& name, const std::string& parent, const Rect& frame) {
    return add(name, views.at(parent), frame);
  }
  std::shared_ptr<View> add(const std::string& name, const std::shared_ptr<View>& parent, const Rect& frame) {
    auto view = std::make_shared<View>(frame);
    parent->addSubview(view);
    views[name] = view;
    return view;
  }
  // Turns a found view back into its name so failures read plainly; root is kept outside views and
  // gets its own name.
  [[nodiscard]] std::string nameOf(const std::shared_ptr<View>& view) const {
    if (!view) return "none";
    if (view == root) return "root";
    for (const auto& [name, candidate] : views) {
      if (candidate == view) return name;
    }
    return "unknown";
  }

  std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 568));
  std::map<std::string, std::shared_ptr<View>> views;
};

}  // namespace

TEST_F(HitTesting, FindsTheDeepestFrontMostViewThatTakesTouches) {
  struct Case {
    Point point;
    const char* hit;
    const char* why;
  };
  // (205, 305) is (5, 5) inside offset's frame, which is (55, 55) in its bounds and inside under
  // offset. (128, 478) is (-22, -22) from halved's center; unscaled that is (-44, -44) from (50,
  // 50), so (6, 6), inside under halved. At (310, 310) front, which ends at 300, does not contain
  // the point, so its overhang is not reached.
  const Case cases[] = {
      {{50, 50}, "back", "only the back view there"},
      {{180, 180}, "front", "the front-most of two wins"},
      {{120, 120}, "child", "the deepest view"},
      {{290, 290}, "overhang", "a subview inside its superview's bounds"},
      {{310, 310}, "content", "a subview outside its superview's bounds"},
      {{50, 350}, "content", "a hidden view and its subviews are passed over"},
      {{150, 350}, "content", "a view that takes no touches and its subviews are passed over"},
      {{205, 305}, "under offset", "through the bounds' origin"},
      {{128, 478}, "under halved", "through the transform"},
      {{110, 460}, "content", "outside the transformed frame, inside the untransformed one"},
      {{-1, 10}, "none", "outside the root"},
      {{320, 10}, "none", "the right edge is outside"},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(nameOf(root->hitTest(item.point)), item.hit)
        << "at " << item.point.x << ", " << item.point.y << ": " << item.why;
  }
}

TEST_F(HitTesting, AFlattenedViewIsNeverHit) {
  // (150, 200) lies in front; flattened, front cannot be hit, and back's bottom edge at y 200
  // counts as outside it, so content is found.
  views.at("front")->setTransform(AffineTransform::makeScale(1, 0));
  EXPECT_EQ(nameOf(root->hitTest({150, 200})), "content");
}

namespace {

// Records each touch callback by name; the log is held by reference and must outlive the view.
class RecordingView : public View {
 public:
  explicit RecordingView(std::vector<std::string>& log) : log_(log) {}
  void touchesBegan(const TouchEvent&) override { log_.emplace_back("began"); }
  void touchesMoved(const TouchEvent&) override { log_.emplace_back("moved"); }
  void touchesEnded(const TouchEvent&) override { log_.emplace_back("ended"); }
  void touchesCancelled(const TouchEvent&) override { log_.emplace_back("cancelled"); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace

namespace {
// Hit testing that changes the tree: it adds views to its superview, enough to move its list.
struct CrowdingHitTest : View {
  using View::View;
  // Grows its superview's list from 2 to 18 and returns no view, so the search over that list must
  // still go on to behind.
  std::shared_ptr<View> hitTest(Point) override {
    if (auto parent = superview()) {
      for (int i = 0; i < 16; ++i) parent->addSubview(std::make_shared<View>(Rect(0, 0, 1, 1)));
    }
    return nullptr;
  }
};
}  // namespace

TEST(View, HitTestingSearchesTheSubviewsThereWhenItBegan) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
  auto behind = std::make_shared<View>(Rect(0, 0, 100, 100));
  root->addSubview(behind);
  root->addSubview(std::make_shared<CrowdingHitTest>(Rect(0, 0, 100, 100)));

  EXPECT_EQ(root->hitTest({50, 50}), behind);
  EXPECT_EQ(root->subviews().size(), 18u);
}

TEST(View, TouchesAViewDoesNotHandlePassUpToTheFirstAncestorThatDoes) {
  std::vector<std::string> log;
  auto handler = std::make_shared<RecordingView>(log);
  auto between = std::make_shared<View>();
  auto touched = std::make_shared<View>();
  handler->addSubview(between);
  between->addSubview(touched);
  // Neither touched nor between handles touches itself, so each of the four calls reaches handler
  // once, in order.
  const TouchEvent event{TouchPhase::Began, {1, 2}};
  touched->touchesBegan(event);
  touched->touchesMoved(event);
  touched->touchesEnded(event);
  touched->touchesCancelled(event);
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "ended", "cancelled"}));
}

TEST(View, FindsATagDepthFirstStartingWithItself) {
  const Nested nested(Rect(0, 0, 100, 100), Rect(0, 0, 50, 50), Rect(0, 0, 10, 10));
  auto second = std::make_shared<View>();
  nested.root->addSubview(second);
  nested.leaf->setTag(7);
  second->setTag(7);
  struct Case {
    const char* title;
    long tag;
    std::shared_ptr<View> from;
    std::shared_ptr<View> found;
  };
  // Leaf and second both carry 7; leaf lies under middle, the first subview, so a depth-first
  // search from root meets it first.
  const std::vector<Case> cases = {
      {"every view starts with tag 0, so the receiver answers 0", 0, nested.root, nested.root},
      {"the first subview's tree is searched before the next subview", 7, nested.root, nested.leaf},
      {"a tag held by none", 8, nested.root, nullptr},
      {"the search goes down, never up", 7, second, second},
  };
  for (const auto& c : cases) EXPECT_EQ(c.from->viewWithTag(c.tag), c.found) << c.title;
  EXPECT_EQ(nested.middle->viewWithTag(0), nested.middle);
}

TEST(View, ConvertsBetweenAnyTwoViewsOfATree) {
  const Nested nested(Rect(0, 0, 400, 400), Rect(100, 100, 200, 200), Rect(50, 50, 100, 100));
  auto sibling = std::make_shared<View>(Rect(10, 20, 30, 30));
  nested.root->addSubview(sibling);
  // The half scale acts about middle's center (200, 200), leaving leaf's frame in middle's bounds
  // unchanged.
  nested.middle->setTransform(AffineTransform::makeScale(0.5, 0.5));  // middle now spans (150, 150)-(250, 250)

  // Leaf's origin (50, 50) in middle's bounds maps to 200 + (50 - 100) * 0.5 = 175 in the root,
  // less sibling's origin (10, 20).
  const Point inSibling = nested.leaf->convertPoint({0, 0}, sibling.get());
  EXPECT_NEAR(inSibling.x, 175 - 10, 1e-9);
  EXPECT_NEAR(inSibling.y, 175 - 20, 1e-9);
  expectRectNear(nested.leaf->convertRect(Rect(0, 0, 100, 100), sibling.get()), Rect(165, 155, 50, 50));
  // Sibling's (0, 0) is (10, 20) in the root; in middle's bounds that is 100 + (10 - 200) * 2 =
  // -280 and 100 + (20 - 200) * 2 = -260, less leaf's origin of 50: (-330, -310). 10 points there
  // span 20 in leaf.
  expectRectNear(sibling->convertRect(Rect(0, 0, 10, 10), nested.leaf.get()), Rect(-330, -310, 20, 20));
  // A nullptr target gives coordinates in the root.
  expectRectNear(nested.leaf->convertRect(Rect(0, 0, 100, 100), nullptr), Rect(175, 175, 50, 50));
  const Point back = sibling->convertPoint(inSibling, nested.leaf.get());
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);

  nested.middle->setTransform(AffineTransform::makeScale(0, 1));
  // With middle flattened, no point of the root maps into leaf, so the result's x is NaN.
  EXPECT_TRUE(std::isnan(sibling->convertPoint({0, 0}, nested.leaf.get()).x)) << "no point inside a flattened view";
}

TEST(View, AlphaAndContentModeStartAsThePlatformsAndAskForRedisplay) {
  auto window = std::make_shared<platform::Window>(Rect(0, 0, 100, 100));
  auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
  window->addSubview(view);
  EXPECT_EQ(view->alpha(), 1.0);
  EXPECT_EQ(view->contentMode(), platform::ContentMode::ScaleToFill);
  // Pins ContentMode::Center's underlying value.
  EXPECT_EQ(static_cast<int>(platform::ContentMode::Center), 4);
  int displays = 0;
  window->setDisplayHandler([&] { ++displays; });
  view->setAlpha(0.5);
  view->setContentMode(platform::ContentMode::ScaleAspectFit);
  EXPECT_EQ(displays, 2);
}

TEST(View, KeepsOneAssociatedObjectPerKeyUntilAnEmptyOneRemovesIt) {
  View view;
  EXPECT_EQ(view.associatedObject("key"), nullptr);
  view.setAssociatedObject("key", 1);
  view.setAssociatedObject("key", std::string("second"));
  ASSERT_NE(view.associatedObject("key"), nullptr);
  EXPECT_EQ(std::any_cast<std::string>(*view.associatedObject("key")), "second");
  // Setting an empty std::any removes the key, so the lookup returns nullptr again.
  view.setAssociatedObject("key", std::any());
  EXPECT_EQ(view.associatedObject("key"), nullptr);
}

namespace {

class Tinted : public View {
 public:
  // Returns a default-made Tinted, which is why the copy's frame below is the empty Rect and not
  // (1, 2, 3, 4).
  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<Tinted>(); }
};

}  // namespace

TEST(View, NewInstanceIsOfTheReceiversOwnClassMadeAsNew) {
  Tinted tinted;
  tinted.setFrame(Rect(1, 2, 3, 4));
  const auto made = tinted.newInstance();
  EXPECT_NE(std::dynamic_pointer_cast<Tinted>(made), nullptr);
  EXPECT_EQ(made->frame(), Rect());
  EXPECT_EQ(typeid(*View().newInstance()), typeid(View));
}
