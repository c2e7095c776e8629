/*
 * Tests the TQView helpers on plain Views: the hex background colour, the frame setters, tap
 * blocks, the copy, screenshots and transitions. TapEvents gives each test a shown window holding
 * one view and drives taps through the window's touch events, and its blocks check that they
 * receive that view. Transitions uses a manual main loop, so an animation ends only when the test
 * advances time. Tests that change the main screen mode set it back before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/ManualMainLoop.h"
#include "uikit/TQColor.h"
#include "uikit/TQView.h"

namespace gamehost {

using platform::AffineTransform;
using platform::Color;
using platform::Rect;
using platform::TouchPhase;
using platform::View;

namespace {

constexpr Color kWhite = Color::rgba(1, 1, 1);

// The getter reads as an empty text even right after a colour was set through it.
TEST(TQViewTest, BackgroundColorHexSetsTheColourAndReadsAsEmpty) {
  View view;
  TQView::setBackgroundColorHex(view, "ffffff");
  EXPECT_EQ(view.backgroundColor(), kWhite);
  EXPECT_EQ(TQView::backgroundColorHex(view), "");
}

// "fff" and a missing text each throw a SystemException named "Error Color" and leave the white
// background in place.
TEST(TQViewTest, AMalformedColourTextRaisesAndKeepsTheColour) {
  View view;
  view.setBackgroundColor(kWhite);
  for (const std::optional<std::string>& text : {std::optional<std::string>("fff"), std::optional<std::string>()}) {
    try {
      TQView::setBackgroundColorHex(view, text);
      ADD_FAILURE() << "no exception for " << text.value_or("none");
    } catch (const platform::SystemException& exception) {
      EXPECT_EQ(exception.name(), "Error Color");
    }
    EXPECT_EQ(view.backgroundColor(), kWhite);
  }
}

// Each setter changes only its own frame members; a two-argument form sets the origin and the size
// on one axis, so (10, 20, 30, 40) with x 1 and width 2 becomes (1, 20, 2, 40).
TEST(TQViewTest, FrameSettersReplaceOnlyTheirMembers) {
  struct Case {
    const char* title;
    std::function<void(View&)> set;
    Rect frame;
  };
  const std::vector<Case> cases = {
      {"x and width", [](View& v) { TQView::quicklySetOriginX(v, 1, 2); }, Rect(1, 20, 2, 40)},
      {"y and height", [](View& v) { TQView::quicklySetOriginY(v, 5, 6); }, Rect(10, 5, 30, 6)},
      {"x", [](View& v) { TQView::quicklySetOriginX(v, 1); }, Rect(1, 20, 30, 40)},
      {"y", [](View& v) { TQView::quicklySetOriginY(v, 2); }, Rect(10, 2, 30, 40)},
      {"width", [](View& v) { TQView::quicklySetWidth(v, 100); }, Rect(10, 20, 100, 40)},
      {"height", [](View& v) { TQView::quicklySetHeight(v, 3); }, Rect(10, 20, 30, 3)},
  };
  for (const auto& c : cases) {
    View view(Rect(10, 20, 30, 40));
    c.set(view);
    EXPECT_EQ(view.frame(), c.frame) << c.title;
  }
}

// A shown window with a view at (10, 10, 100, 40) that logs the taps its blocks receive.
class TapEvents : public testing::Test {
 protected:
  // The window must be shown and hold the view, or touches sent to it would not reach the view.
  TapEvents() {
    window->setHidden(false);
    window->addSubview(view);
  }

  // (20, 20) lies inside the view's frame, which runs from 10 to 110 across and 10 to 50 down.
  void tap() {
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Ended, {20, 20});
  }
  TQView::TapBlock logging(const std::string& name) {
    return [this, name](const std::shared_ptr<View>& tapped) {
      EXPECT_EQ(tapped, view);
      log.push_back(name);
    };
  }

  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>(Rect(0, 0, 320, 568));
  std::shared_ptr<View> view = std::make_shared<View>(Rect(10, 10, 100, 40));
  std::vector<std::string> log;
};

// Each call adds another recognizer, but only the last block is kept. More than one recognizer may
// fire on a tap, so the test checks that every entry is "second" and not how many there are.
TEST_F(TapEvents, EachCallAddsARecognizerAndOnlyTheLastBlockRuns) {
  TQView::addTapEventWithBlock(view, logging("first"));
  TQView::addTapEventWithBlock(view, logging("second"));
  EXPECT_EQ(view->gestureRecognizers().size(), 2u);
  tap();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::count(log.begin(), log.end(), "second"), static_cast<long>(log.size())) << "only the kept block runs";
}

// Passing no block removes the kept one, so the recognizer left behind logs nothing.
TEST_F(TapEvents, NoBlockRemovesTheKeptOneAndTapsDoNothing) {
  TQView::addTapEventWithBlock(view, logging("first"));
  TQView::addTapEventWithBlock(view, nullptr);
  EXPECT_EQ(view->associatedObject(TQView::kGestureBlockKey), nullptr);
  tap();
  EXPECT_TRUE(log.empty());
}

// The helper does not turn user interaction on, so a view that takes no touches gets no taps.
TEST_F(TapEvents, AViewThatTakesNoTouchesNeverReachesItsBlock) {
  view->setUserInteractionEnabled(false);
  TQView::addTapEventWithBlock(view, logging("tap"));
  EXPECT_FALSE(view->isUserInteractionEnabled()) << "the helper leaves the flag alone";
  tap();
  EXPECT_TRUE(log.empty());
}

// The block installs a new one while it runs and still finishes its own work; the next tap runs
// only the new block.
TEST_F(TapEvents, ABlockThatReplacesItselfRunsToItsEnd) {
  TQView::addTapEventWithBlock(view, [this](const std::shared_ptr<View>& tapped) {
    TQView::addTapEventWithBlock(tapped, logging("next"));
    log.push_back("first, after replacing itself");
  });
  tap();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "first, after replacing itself");
  log.clear();
  tap();
  EXPECT_EQ(std::count(log.begin(), log.end(), "next"), static_cast<long>(log.size()));
}

// Calling tapped directly on a recognizer that has not recognized a tap runs no block.
TEST_F(TapEvents, ARecognizerThatHasNotRecognizedRunsNothing) {
  TQView::addTapEventWithBlock(view, logging("tap"));
  TQView::tapped(*view->gestureRecognizers().front());  // still possible
  EXPECT_TRUE(log.empty());
}

// Starts green and can make its own kind, so the copy test can see whether the copy keeps the
// class and overrides the constructor's colour.
class Switch : public View {
 public:
  Switch() { setBackgroundColor(Color::rgba(0, 1, 0)); }
  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<Switch>(); }
};

// Only the background colour, frame, user interaction flag, content mode and alpha are copied; the
// tag, hidden flag, subviews, recognizers and tap block are not.
TEST(TQViewTest, CopyIsOfTheReceiversClassWithFiveMembersAndNothingElse) {
  const auto original = std::make_shared<Switch>();
  original->setBackgroundColor(std::nullopt);
  original->setFrame(Rect(1, 2, 3, 4));
  original->setUserInteractionEnabled(false);
  original->setContentMode(platform::ContentMode::Center);
  original->setAlpha(0.25);
  original->setTag(9);
  original->setHidden(true);
  original->addSubview(std::make_shared<View>());
  TQView::addTapEventWithBlock(original, [](const std::shared_ptr<View>&) {});

  const auto copied = TQView::copy(*original);
  EXPECT_NE(std::dynamic_pointer_cast<Switch>(copied), nullptr);
  EXPECT_NE(copied, original);
  // An unset colour is copied as unset, replacing the green that the Switch constructor gives.
  EXPECT_EQ(copied->backgroundColor(), std::nullopt) << "copied even when none, over the class's own";
  EXPECT_EQ(copied->frame(), Rect(1, 2, 3, 4));
  EXPECT_FALSE(copied->isUserInteractionEnabled());
  EXPECT_EQ(copied->contentMode(), platform::ContentMode::Center);
  EXPECT_EQ(copied->alpha(), 0.25);
  EXPECT_EQ(copied->tag(), 0);
  EXPECT_FALSE(copied->isHidden());
  EXPECT_TRUE(copied->subviews().empty());
  EXPECT_TRUE(copied->gestureRecognizers().empty());
  EXPECT_EQ(copied->associatedObject(TQView::kGestureBlockKey), nullptr);
}

// At screen scale 2 and 3 the screenshot has the view's bounds, 100 by 50, at scale 1. Its origin
// of (7, 9) plays no part. The inner view starts at x = 50, so pixel 49 is red and pixel 50 blue.
TEST(TQViewTest, ScreenShotIsTheViewsBoundsAtScaleOneOnEveryScreen) {
  const auto screen = platform::Screen::main().mode();
  auto view = std::make_shared<View>(Rect(7, 9, 100, 50));
  TQView::setBackgroundColorHex(*view, "ff0000");
  auto inner = std::make_shared<View>(Rect(50, 0, 50, 50));
  TQView::setBackgroundColorHex(*inner, "0000ff");
  view->addSubview(inner);
  for (const double scale : {2.0, 3.0}) {
    platform::Screen::main().setMode({{320, 568}, scale});
    const auto image = TQView::screenShot(*view);
    EXPECT_EQ(image->size(), platform::Size(100, 50));
    EXPECT_EQ(image->scale(), 1.0);
    EXPECT_EQ(cairo_image_surface_get_width(image->bitmap()), 100);
    EXPECT_EQ(testing_support::pixelAt(image->bitmap(), 49, 25), 0xFFFF0000u);
    EXPECT_EQ(testing_support::pixelAt(image->bitmap(), 50, 25), 0xFF0000FFu);
    if (scale == 2.0) {
      // TEST_ARTEFACTS names the folder where pictures are kept; only the scale 2 shot is written.
      const auto folder = std::filesystem::path(TEST_ARTEFACTS) / "uikit";
      std::filesystem::create_directories(folder);
      EXPECT_EQ(cairo_surface_write_to_png(image->bitmap(), (folder / "view-screenshot.png").c_str()),
                CAIRO_STATUS_SUCCESS);
    }
  }
  // Puts back the mode read at the start; every check above is an EXPECT, so this line is always
  // reached.
  platform::Screen::main().setMode(screen);
}

class Transitions : public testing::Test {
 protected:
  testing_support::ManualMainLoop main;
  std::shared_ptr<View> view = std::make_shared<View>(Rect(0, 0, 100, 50));
};

// A view transition lasts 0.3 s, FlipFromRight gives the subtype "fromRight", and the transition
// is gone once that time has passed.
TEST_F(Transitions, AViewTransitionRunsForAThirdOfASecond) {
  TQView::playAnimatedWithTransition(view, platform::ViewAnimationTransition::FlipFromRight);
  const auto running = view->layer().animationForKey(platform::Layer::kTransitionKey);
  ASSERT_TRUE(running.has_value());
  EXPECT_EQ(running->duration, 0.3);
  EXPECT_EQ(running->subtype, "fromRight");
  main.loop->advance(0.3);
  EXPECT_TRUE(view->layer().animationKeys().empty());
}

// A second layer transition replaces the first under the single key "animation". The scale saved
// at the start comes back only at the full second, overwriting the rotation set in between.
TEST_F(Transitions, ALayerTransitionReplacesTheRunningOneAndRestoresTheTransformWhenItEnds) {
  const auto saved = AffineTransform::makeScale(2, 2);
  view->setTransform(saved);
  TQView::playAnimationWithAnimationType(view, "push", "fromRight", 1.0);
  TQView::playAnimationWithAnimationType(view, "fade", std::nullopt, 1.0);
  EXPECT_EQ(view->layer().animationKeys(), std::vector<std::string>{"animation"});
  const auto running = view->layer().animationForKey("animation");
  EXPECT_EQ(running->type, "fade");
  EXPECT_EQ(running->subtype, std::nullopt);
  EXPECT_EQ(running->timingFunction->name(), "default");
  EXPECT_EQ(running->duration, 1.0);

  view->setTransform(AffineTransform::makeRotation(1));
  main.loop->advance(0.99);
  EXPECT_EQ(view->transform(), AffineTransform::makeRotation(1)) << "nothing changes before the end";
  main.loop->advance(0.01);
  EXPECT_EQ(view->transform(), saved);
  EXPECT_TRUE(view->layer().animationKeys().empty());
}

// Null views are ignored by all three helpers, and the fixture's view gets no animation.
TEST_F(Transitions, WithoutAViewNothingIsPlayedOrKept) {
  TQView::addTapEventWithBlock(nullptr, [](const std::shared_ptr<View>&) {});
  TQView::playAnimatedWithTransition(nullptr, platform::ViewAnimationTransition::FlipFromRight);
  TQView::playAnimationWithAnimationType(nullptr, "fade", std::nullopt, 1.0);
  main.loop->advance(1.0);
  EXPECT_TRUE(view->layer().animationKeys().empty());
}

}  // namespace

}  // namespace gamehost
