/*
 * Tests the begin/commit animation API of ViewAnimation against the transition animations it adds
 * to a view's layer. The manual main loop lets each test move time forward by hand. The tests
 * check that a transition starts only when its begin/commit pair is committed and runs on the
 * layer under the transition key for the chosen duration. They also check that nested pairs keep
 * separate settings and that animateWithDuration runs its blocks at the right times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "tests/support/ManualMainLoop.h"

using platform::Layer;
using platform::View;
using platform::ViewAnimation;
using platform::ViewAnimationTransition;

namespace {

class ViewAnimationTest : public testing::Test {
 protected:
  // Time moves only through advance calls, so durations can be checked to the hundredth of a
  // second.
  testing_support::ManualMainLoop main;
  std::shared_ptr<View> view = std::make_shared<View>(platform::Rect(0, 0, 10, 10));
};

}  // namespace

TEST_F(ViewAnimationTest, ACommittedTransitionRunsOnTheViewsLayerForTheSetDuration) {
  struct Case {
    ViewAnimationTransition transition;
    const char* type;
    std::optional<std::string> subtype;
  };
  // Flips carry a direction subtype; curls carry none.
  const std::vector<Case> cases = {
      {ViewAnimationTransition::FlipFromLeft, "oglFlip", "fromLeft"},
      {ViewAnimationTransition::FlipFromRight, "oglFlip", "fromRight"},
      {ViewAnimationTransition::CurlUp, "pageCurl", std::nullopt},
      {ViewAnimationTransition::CurlDown, "pageUnCurl", std::nullopt},
  };
  for (const auto& c : cases) {
    // A begin with no name and no context is still a valid open pair.
    ViewAnimation::beginAnimations(std::nullopt, nullptr);
    ViewAnimation::setAnimationDuration(0.3);
    ViewAnimation::setAnimationTransition(c.transition, view, false);
    EXPECT_TRUE(view->layer().animationKeys().empty()) << "nothing starts before the commit";
    ViewAnimation::commitAnimations();
    const auto running = view->layer().animationForKey(Layer::kTransitionKey);
    ASSERT_TRUE(running.has_value()) << c.type;
    EXPECT_EQ(running->type, c.type);
    EXPECT_EQ(running->subtype, c.subtype);
    EXPECT_EQ(running->duration, 0.3);
    // At 0.29 seconds the 0.3-second transition is still running; the extra 0.01 reaches its end
    // and removes it.
    main.loop->advance(0.29);
    EXPECT_FALSE(view->layer().animationKeys().empty());
    main.loop->advance(0.01);
    EXPECT_TRUE(view->layer().animationKeys().empty()) << c.type;
  }
}

TEST_F(ViewAnimationTest, NoTransitionOrNoOpenAnimationStartsNothing) {
  // With no open begin call, both the transition and the commit are ignored.
  ViewAnimation::setAnimationTransition(ViewAnimationTransition::CurlUp, view, false);
  ViewAnimation::commitAnimations();
  EXPECT_TRUE(view->layer().animationKeys().empty()) << "outside a begin/commit pair";
  ViewAnimation::beginAnimations("name", nullptr);
  // Transition None adds nothing even inside an open pair.
  ViewAnimation::setAnimationTransition(ViewAnimationTransition::None, view, true);
  ViewAnimation::commitAnimations();
  EXPECT_TRUE(view->layer().animationKeys().empty());
}

TEST_F(ViewAnimationTest, NestedPairsKeepTheirOwnSettings) {
  auto inner = std::make_shared<View>();
  ViewAnimation::beginAnimations(std::nullopt, nullptr);
  ViewAnimation::setAnimationTransition(ViewAnimationTransition::CurlUp, view, false);
  // The inner pair sets its own duration of 1.0. The outer pair never sets one, so its transition
  // keeps the default duration when it is committed second.
  ViewAnimation::beginAnimations(std::nullopt, nullptr);
  ViewAnimation::setAnimationDuration(1.0);
  ViewAnimation::setAnimationTransition(ViewAnimationTransition::CurlDown, inner, false);
  ViewAnimation::commitAnimations();
  ViewAnimation::commitAnimations();
  EXPECT_EQ(inner->layer().animationForKey(Layer::kTransitionKey)->duration, 1.0);
  EXPECT_EQ(view->layer().animationForKey(Layer::kTransitionKey)->duration, ViewAnimation::kDefaultDuration);
}

TEST_F(ViewAnimationTest, AnimationsRunAtOnceAndTheCompletionOnceTheDurationHasPassed) {
  std::vector<std::string> log;
  // The animations block runs at once; the completion runs only once 0.5 seconds have passed, and
  // receives true.
  ViewAnimation::animateWithDuration(
      0.5, [&] { log.push_back("animations"); },
      [&](bool finished) { log.push_back(finished ? "finished" : "not finished"); });
  EXPECT_EQ(log, std::vector<std::string>{"animations"});
  main.loop->advance(0.49);
  EXPECT_EQ(log.size(), 1u);
  main.loop->advance(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"animations", "finished"}));
  // Null blocks must be accepted, and advancing past their duration must not call them.
  ViewAnimation::animateWithDuration(0.1, nullptr, nullptr);
  main.loop->advance(1);
}
