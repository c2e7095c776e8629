#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The global background queue: a small pool of threads running tasks concurrently, in no promised order.
class GlobalQueue {
 public:
  using Task = std::function<void()>;

  // The process's queue. It lives until the process ends: its workers are not joined at exit.
  static GlobalQueue& shared();

  explicit GlobalQueue(unsigned threads);
  ~GlobalQueue();
  GlobalQueue(const GlobalQueue&) = delete;
  GlobalQueue& operator=(const GlobalQueue&) = delete;

  void async(Task task);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
