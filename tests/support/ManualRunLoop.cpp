#include "tests/support/ManualRunLoop.h"

#include <algorithm>
#include <chrono>

namespace testing_support {

ManualRunLoop::ManualRunLoop(std::shared_ptr<ManualClock> clock) : clock_(std::move(clock)) {}

ManualRunLoop::~ManualRunLoop() {
  // Waits for a thread still inside `after`: the task it just scheduled may already have run here and
  // ended the loop's life while that thread has yet to notify.
  std::lock_guard lock(mutex_);
}

platform::RunLoop::TaskId ManualRunLoop::after(double delaySeconds, Task task) {
  // Scheduled and told under the lock: a waiter in runUntil is either before its check or waiting,
  // and the destructor cannot go ahead until this thread has let go of the loop.
  std::lock_guard lock(mutex_);
  const TaskId id = queue_.schedule(now_ + std::max(0.0, delaySeconds), std::move(task));
  scheduled_.notify_all();
  return id;
}

void ManualRunLoop::cancel(TaskId id) { queue_.cancel(id); }

double ManualRunLoop::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualRunLoop::setTime(double time) {
  double delta = 0.0;
  {
    std::lock_guard lock(mutex_);
    if (time <= now_) return;
    delta = time - now_;
    now_ = time;
  }
  if (clock_) clock_->advance(delta);
}

void ManualRunLoop::advance(double seconds) {
  const double target = now() + std::max(0.0, seconds);
  while (auto due = queue_.popDue(target)) {
    setTime(due->first);
    due->second();
  }
  setTime(target);
}

void ManualRunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    quit_ = false;
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (quit_) return;
    }
    const auto next = queue_.nextDue();
    if (!next) return;
    auto due = queue_.popDue(*next);
    if (!due) continue;
    setTime(due->first);
    due->second();
  }
}

void ManualRunLoop::quit() {
  std::lock_guard lock(mutex_);
  quit_ = true;
}

bool ManualRunLoop::runUntil(const std::function<bool()>& done, double realTimeoutSeconds) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(realTimeoutSeconds));
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    if (steady_clock::now() >= deadline) return false;
    std::unique_lock lock(mutex_);
    const double time = now_;
    // Short slices: `done` may turn true on another thread without scheduling anything here.
    scheduled_.wait_for(lock, milliseconds(5), [&] {
      const auto next = queue_.nextDue();
      return next && *next <= time;
    });
  }
}

}  // namespace testing_support
