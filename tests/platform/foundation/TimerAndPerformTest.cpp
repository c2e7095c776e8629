/*
 * Checks Timer and DelayedPerform against a ManualMainLoop that the fixture advances by hand. A
 * scheduled timer fires once at its interval, and the loop keeps it alive without the caller
 * holding it. Invalidating a timer drops its block together with what the block captured.
 * DelayedPerform keys pending actions by target pointer and action name, so cancel drops one name
 * for one target, and cancelAll drops every name for that target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Timer.h"
#include "tests/support/ManualMainLoop.h"

using platform::DelayedPerform;
using platform::Timer;

class TimerAndPerform : public ::testing::Test {
 protected:
  testing_support::ManualMainLoop main;
};

TEST_F(TimerAndPerform, TimerFiresOnceAtItsInterval) {
  int fired = 0;
  const auto timer = Timer::scheduledTimer(29.0, [&] { ++fired; });
  // 28.9 stays short of the 29-second interval; the next 0.1 reaches it exactly.
  main.loop->advance(28.9);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(timer->isValid());
  main.loop->advance(0.1);
  EXPECT_EQ(fired, 1);
  // A one-shot timer is no longer valid once it has fired, and later time fires nothing more.
  EXPECT_FALSE(timer->isValid());
  main.loop->advance(100.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerAndPerform, InvalidatedTimerNeverFiresAndReleasesWhatItHeld) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  bool fired = false;
  const auto timer = Timer::scheduledTimer(10.0, [&fired, held] { fired = true; });
  held.reset();
  EXPECT_FALSE(watch.expired()) << "a scheduled timer keeps its block's objects alive";
  timer->invalidate();
  // invalidate releases the block at once rather than at its due time, so the captured int goes
  // with it.
  EXPECT_TRUE(watch.expired());
  main.loop->advance(20.0);
  EXPECT_FALSE(fired);
}

TEST_F(TimerAndPerform, LoopKeepsAScheduledTimerAlive) {
  bool fired = false;
  Timer::scheduledTimer(1.0, [&] { fired = true; });  // result dropped on purpose
  main.loop->advance(1.0);
  EXPECT_TRUE(fired);
}

TEST_F(TimerAndPerform, CancelDropsOnlyThatTargetsAction) {
  int a = 0, b = 0;
  std::vector<std::string> ran;
  DelayedPerform::perform(&a, "rotate", 3.0, [&] { ran.push_back("a.rotate"); });
  DelayedPerform::perform(&a, "rotate", 5.0, [&] { ran.push_back("a.rotate2"); });
  DelayedPerform::perform(&a, "retry", 3.0, [&] { ran.push_back("a.retry"); });
  DelayedPerform::perform(&b, "rotate", 3.0, [&] { ran.push_back("b.rotate"); });
  // Both a.rotate actions go, including the 5-second one, while a's retry and b's rotate keep
  // their times.
  DelayedPerform::cancel(&a, "rotate");
  main.loop->advance(10.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"a.retry", "b.rotate"}));
}

TEST_F(TimerAndPerform, CancelAllDropsEveryActionOfTheTarget) {
  int a = 0, b = 0;
  std::vector<std::string> ran;
  DelayedPerform::perform(&a, "x", 1.0, [&] { ran.push_back("a.x"); });
  DelayedPerform::perform(&a, "y", 1.0, [&] { ran.push_back("a.y"); });
  DelayedPerform::perform(&b, "x", 1.0, [&] { ran.push_back("b.x"); });
  DelayedPerform::cancelAll(&a);
  main.loop->advance(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"b.x"}));
}

TEST_F(TimerAndPerform, CancelAfterThePerformRanIsHarmless) {
  int a = 0;
  int ran = 0;
  DelayedPerform::perform(&a, "x", 1.0, [&] { ++ran; });
  main.loop->advance(1.0);
  // Cancelling an action that has already run changes nothing, and the same target and name can be
  // scheduled again.
  DelayedPerform::cancel(&a, "x");
  DelayedPerform::perform(&a, "x", 1.0, [&] { ++ran; });
  main.loop->advance(1.0);
  EXPECT_EQ(ran, 2);
}
