#include "GlobalQueue.h"

#include <algorithm>

namespace platform {

GlobalQueue& GlobalQueue::shared() {
  // Never destroyed, so never joined: at exit a worker may still wait on a server, and the exit must
  // not wait with it.
  static auto* queue = new GlobalQueue(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
  return *queue;
}

GlobalQueue::GlobalQueue(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

GlobalQueue::~GlobalQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void GlobalQueue::async(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void GlobalQueue::work() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace platform
