/*
 * Runs queued closures one at a time on a detached worker thread that shares a State with the
 * queue object through a shared_ptr, so the mutex, deque and flags live until both have let go.
 * The worker takes an operation under the mutex, runs it with the lock released, then clears
 * `running` and notifies. The destructor only sets `closed`, so the worker finishes whatever is
 * still queued before it returns.
 */
#include "OperationQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

struct OperationQueue::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Operation> operations;
  // True while an operation runs outside the lock, so a waiter does not return on an empty deque
  // while the last operation is still going.
  bool running = false;
  bool closed = false;
};

OperationQueue::OperationQueue() : state_(std::make_shared<State>()) {
  std::thread([state = state_] { work(state); }).detach();
}

OperationQueue::~OperationQueue() {
  {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
  }
  state_->changed.notify_all();
}

void OperationQueue::addOperation(Operation operation) {
  {
    std::lock_guard lock(state_->mutex);
    state_->operations.push_back(std::move(operation));
  }
  state_->changed.notify_all();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [this] { return state_->operations.empty() && !state_->running; });
}

void OperationQueue::work(const std::shared_ptr<State>& state) {
  for (;;) {
    Operation operation;
    {
      std::unique_lock lock(state->mutex);
      // Once closed, the worker still takes queued operations and returns only when the deque is
      // also empty.
      state->changed.wait(lock, [&] { return state->closed || !state->operations.empty(); });
      if (state->operations.empty()) return;  // closed and drained
      operation = std::move(state->operations.front());
      state->operations.pop_front();
      state->running = true;
    }
    operation();
    // Destroys the closure and what it captured before `running` is cleared, so a woken waiter
    // never sees them still alive.
    operation = nullptr;
    {
      std::lock_guard lock(state->mutex);
      state->running = false;
    }
    state->changed.notify_all();
  }
}

}  // namespace platform
