/*
 * A one-shot timer on the main loop. scheduledTimer posts a task that holds a shared pointer to
 * the timer. Whichever of fire or invalidate takes the lock first clears valid_ and takes the
 * block, so the block runs at most once.
 */
#include "Timer.h"

namespace platform {

std::shared_ptr<Timer> Timer::scheduledTimer(double intervalSeconds, Block block) {
  std::shared_ptr<Timer> timer(new Timer(std::move(block)));
  // Held while task_ is set, so an invalidate on another thread only reads the task id once it is
  // stored.
  std::lock_guard lock(timer->mutex_);
  timer->task_ = RunLoop::main()->after(intervalSeconds, [timer] { timer->fire(); });
  return timer;
}

void Timer::fire() {
  Block block;
  {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    valid_ = false;
    block = std::move(block_);
  }
  // Runs outside the lock, so the block may call isValid or invalidate without deadlocking.
  if (block) block();
}

void Timer::invalidate() {
  Block released;
  RunLoop::TaskId task = 0;
  {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    valid_ = false;
    released = std::move(block_);
    task = task_;
  }
  RunLoop::main()->cancel(task);
}

bool Timer::isValid() const {
  std::lock_guard lock(mutex_);
  return valid_;
}

}  // namespace platform
