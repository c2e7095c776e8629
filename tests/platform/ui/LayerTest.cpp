/*
 * Checks how a Layer keeps animations under keys and drops each one when its duration has passed.
 * The test drives time with ManualMainLoop. Adding an animation schedules its end on the loop;
 * replacing or removing it must keep the stale end from removing a later animation. A layer that
 * is destroyed must take its pending ends off the loop. MediaTimingFunction's name lookup is
 * checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "tests/support/ManualMainLoop.h"

using platform::Layer;
using platform::MediaTimingFunction;
using platform::Transition;
using Keys = std::vector<std::string>;

namespace {

// Builds a push-from-right transition of the given duration that uses the default timing function.
Transition push(double duration) {
  Transition transition;
  transition.duration = duration;
  transition.timingFunction = MediaTimingFunction::functionWithName(MediaTimingFunction::kDefault);
  transition.type = "push";
  transition.subtype = "fromRight";
  return transition;
}

class LayerTest : public testing::Test {
 protected:
  // main is declared before layer, so the loop is built first and outlives the layer at teardown.
  testing_support::ManualMainLoop main;
  std::shared_ptr<Layer> layer = std::make_shared<Layer>();
};

}  // namespace

TEST_F(LayerTest, KeepsAnAnimationUntilItsDurationHasPassed) {
  layer->addAnimation(push(0.5), "animation");
  EXPECT_EQ(layer->animationForKey("animation"), push(0.5));
  // At 0.49 s the animation is still kept; at 0.5 s it is gone, so the end is inclusive of the
  // full duration.
  main.loop->advance(0.49);
  EXPECT_EQ(layer->animationKeys(), Keys{"animation"});
  main.loop->advance(0.01);
  EXPECT_EQ(layer->animationForKey("animation"), std::nullopt);
  EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(LayerTest, ANewAnimationUnderARunningKeyReplacesItAndRunsItsOwnDuration) {
  layer->addAnimation(push(0.5), "animation");
  main.loop->advance(0.4);
  auto fade = push(0.5);
  fade.type = "fade";
  layer->addAnimation(fade, "animation");
  // The fade was added at 0.4 s and ends at 0.9 s; at 0.6 s the first one's end at 0.5 s has
  // passed but the fade remains.
  main.loop->advance(0.2);
  EXPECT_EQ(layer->animationForKey("animation"), fade) << "the first one's end does not end the second";
  main.loop->advance(0.3);
  EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(LayerTest, ListsKeysInTheOrderAddedAndRemovesThemAll) {
  layer->addAnimation(push(1), "b");
  layer->addAnimation(push(1), "a");
  // An animation added with no key is stored under Layer::kTransitionKey.
  layer->addAnimation(push(1), std::nullopt);
  EXPECT_EQ(layer->animationKeys(), (Keys{"b", "a", Layer::kTransitionKey}));
  layer->removeAllAnimations();
  EXPECT_TRUE(layer->animationKeys().empty());
  layer->addAnimation(push(2), "b");
  main.loop->advance(1.5);
  // The old "b" would have ended at 1 s; the new "b" runs to 2 s, so at 1.5 s it is still there.
  EXPECT_EQ(layer->animationKeys(), Keys{"b"}) << "the removed animation's end does not end the new one";
}

TEST_F(LayerTest, ADurationOfZeroRunsThePlatformsDefault) {
  layer->addAnimation(push(0), "animation");
  main.loop->advance(Transition::kDefaultDuration - 0.01);
  EXPECT_EQ(layer->animationKeys(), Keys{"animation"});
  main.loop->advance(0.01);
  EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(LayerTest, ALayerThatIsGoneTakesItsPendingEndsWithIt) {
  layer->addAnimation(push(1), "animation");
  layer->addAnimation(push(1), "other");
  // The end of "animation" is still pending, so the loop still has tasks after "other" is removed.
  layer->removeAnimationForKey("other");
  EXPECT_TRUE(main.loop->hasPendingTasks());
  layer.reset();
  EXPECT_FALSE(main.loop->hasPendingTasks());
}

TEST(MediaTimingFunction, KnowsThePlatformsFiveNames) {
  // Each known name maps to a function that reports the same name back.
  for (const char* name : {"default", "linear", "easeIn", "easeOut", "easeInEaseOut"}) {
    const auto function = MediaTimingFunction::functionWithName(name);
    ASSERT_TRUE(function.has_value()) << name;
    EXPECT_EQ(function->name(), name);
  }
  EXPECT_EQ(MediaTimingFunction::functionWithName("bounce"), std::nullopt);
}
