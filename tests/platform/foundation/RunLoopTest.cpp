/*
 * Checks run loop scheduling on two loops. ManualRunLoop is a test double whose time moves only
 * when the test advances it, and GLibRunLoop waits in real time. Tasks run in due order and ties
 * run in scheduling order; cancelled tasks never run; posts from other threads wake the loop. For
 * both kinds, a task that throws leaves run with its exception, and the tasks still due wait for
 * the next run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/GLibRunLoop.h"
#include "tests/support/ManualMainLoop.h"

using testing_support::ManualRunLoop;

TEST(ManualRunLoop, RunsTasksInDueOrderThenSchedulingOrder) {
  ManualRunLoop loop;
  std::vector<std::string> ran;
  // Two tasks due at 2.0 run in the order they were scheduled, so b@2 comes before c@2, and both
  // come after a@1.
  loop.after(2.0, [&] { ran.push_back("b@2"); });
  loop.after(1.0, [&] { ran.push_back("a@1"); });
  loop.after(2.0, [&] { ran.push_back("c@2"); });
  loop.async([&] { ran.push_back("now"); });
  // Advancing to 1.5 runs the async task, due now, and a@1, but neither task due at 2.0.
  loop.advance(1.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "a@1"}));
  loop.advance(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "a@1", "b@2", "c@2"}));
  EXPECT_DOUBLE_EQ(loop.now(), 2.0);
}

TEST(ManualRunLoop, TasksScheduledWhileAdvancingRunWhenDueWithinTheSameAdvance) {
  ManualRunLoop loop;
  std::vector<double> at;
  loop.after(10.0, [&] {
    at.push_back(loop.now());
    // Scheduled at time 10, these fall due at 20 and 40. The first lies inside the 29-second
    // advance and runs within it; the second waits for the next advance.
    loop.after(10.0, [&] { at.push_back(loop.now()); });
    loop.after(30.0, [&] { at.push_back(loop.now()); });
  });
  loop.advance(29.0);
  EXPECT_EQ(at, (std::vector<double>{10.0, 20.0}));
  // 29 plus 11 reaches 40, the due time of the second nested task.
  loop.advance(11.0);
  EXPECT_EQ(at, (std::vector<double>{10.0, 20.0, 40.0}));
}

TEST(ManualRunLoop, AsyncFromATaskRunsAfterEveryTaskAlreadyDueNow) {
  ManualRunLoop loop;
  std::vector<int> ran;
  loop.async([&] {
    ran.push_back(1);
    // Posted while the first task runs, this goes behind the task already queued, which gives 1,
    // 2, 3.
    loop.async([&] { ran.push_back(3); });
  });
  loop.async([&] { ran.push_back(2); });
  loop.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(ManualRunLoop, CancelledTaskNeverRuns) {
  ManualRunLoop loop;
  bool ran = false;
  const auto id = loop.after(5.0, [&] { ran = true; });
  loop.advance(4.0);
  loop.cancel(id);
  loop.advance(10.0);
  EXPECT_FALSE(ran);
  loop.cancel(id);  // twice is harmless
}

TEST(ManualRunLoop, AttachedClockMovesWithLoopTime) {
  testing_support::ManualMainLoop main;
  const double start = main.clock->secondsSince1970();
  double seenAt = 0;
  // Clock::current() read inside the task reports the task's due time, 30, not the 100 the advance
  // ends at.
  main.loop->after(30.0, [&] { seenAt = platform::Clock::current().secondsSince1970(); });
  main.loop->advance(100.0);
  EXPECT_DOUBLE_EQ(seenAt, start + 30.0);
  EXPECT_DOUBLE_EQ(main.clock->secondsSince1970(), start + 100.0);
}

TEST(ManualRunLoop, RunUntilPicksUpTasksPostedFromOtherThreads) {
  ManualRunLoop loop;
  std::atomic<bool> done = false;
  std::thread worker([&] { loop.async([&] { done = true; }); });
  // The task arrives from another thread after runUntil starts, so the loop must wait for it
  // rather than find it already queued; true means the predicate held.
  EXPECT_TRUE(loop.runUntil([&] { return done.load(); }, 10.0));
  worker.join();
}

TEST(ManualRunLoop, RunJumpsToEachTaskUntilQuit) {
  ManualRunLoop loop;
  int ran = 0;
  loop.after(100.0, [&] { ++ran; });
  loop.after(200.0, [&] {
    ++ran;
    loop.quit();
  });
  loop.after(300.0, [&] { ++ran; });
  // run jumps time straight to each next task. The quit from the 200-second task stops it before
  // the 300-second task, leaving the clock at 200.
  loop.run();
  EXPECT_EQ(ran, 2);
  EXPECT_DOUBLE_EQ(loop.now(), 200.0);
}

TEST(GLibRunLoop, RunsTasksInOrderAndQuits) {
  platform::GLibRunLoop loop;
  std::vector<int> ran;
  loop.after(0.02, [&] { ran.push_back(3); });
  loop.after(0.01, [&] { ran.push_back(2); });
  loop.async([&] { ran.push_back(1); });
  const auto dropped = loop.after(0.015, [&] { ran.push_back(99); });
  // Cancelled before the loop runs, the 0.015 task is skipped, so 99 never appears between 2 and
  // 3.
  loop.cancel(dropped);
  // The quit is due after every other task, so each of them has had its turn.
  loop.after(0.03, [&] { loop.quit(); });
  loop.run();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(GLibRunLoop, WakesForTasksFromOtherThreads) {
  platform::GLibRunLoop loop;
  // The only task is posted from another thread; if that post did not wake the loop, run would
  // never return.
  std::thread worker([&] { loop.async([&] { loop.quit(); }); });
  loop.run();
  worker.join();
  SUCCEED();
}

namespace {

// A named factory for one kind of run loop, so the throw test runs once per kind on a fresh loop.
struct LoopKind {
  const char* name;
  std::function<std::unique_ptr<platform::RunLoop>()> make;
};

// Lets gtest print the parameter by its name.
void PrintTo(const LoopKind& c, std::ostream* out) { *out << c.name; }

class RunLoopAfterAThrow : public testing::TestWithParam<LoopKind> {};

// Runs the loop until a task quits it. Should GLib's main context stop running the loop's tasks, it
// quits after a thousand idle turns, so the test fails instead of hanging.
void runUntilQuitOrIdle(platform::RunLoop& loop) {
  struct Guard {
    platform::RunLoop* loop;
    int turns = 0;
  } guard{&loop};
  const guint idle = g_idle_add(
      [](gpointer data) -> gboolean {
        auto* guard = static_cast<Guard*>(data);
        if (++guard->turns < 1000) return G_SOURCE_CONTINUE;
        guard->loop->quit();
        return G_SOURCE_REMOVE;
      },
      &guard);
  loop.run();
  // After a thousand turns the idle callback has returned G_SOURCE_REMOVE and the source is gone,
  // so it is removed here only while it is still attached.
  if (guard.turns < 1000) g_source_remove(idle);
}

}  // namespace

// A task that throws leaves `run` with its exception; the tasks after it run at the next `run`, as
// they would have without it.
TEST_P(RunLoopAfterAThrow, RunsTheLaterTasksAtTheNextRun) {
  const auto loop = GetParam().make();
  std::vector<std::string> ran;
  // Both tasks are due at once; the throw ends run before the second task gets its turn.
  loop->async([] { throw std::runtime_error("a task failed"); });
  loop->async([&] { ran.push_back("due with it"); });
  EXPECT_THROW(loop->run(), std::runtime_error);
  EXPECT_TRUE(ran.empty()) << "nothing more runs in the run that threw";

  loop->async([&] {
    ran.push_back("scheduled after");
    loop->quit();
  });
  runUntilQuitOrIdle(*loop);
  EXPECT_EQ(ran, (std::vector<std::string>{"due with it", "scheduled after"}));
}

// Each instance is named after its kind, as in
// RunLoop/RunLoopAfterAThrow.RunsTheLaterTasksAtTheNextRun/Manual.
INSTANTIATE_TEST_SUITE_P(RunLoop, RunLoopAfterAThrow,
                         testing::Values(LoopKind{"Manual", [] { return std::make_unique<ManualRunLoop>(); }},
                                         LoopKind{"GLib", [] { return std::make_unique<platform::GLibRunLoop>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });
