#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "RunLoop.h"

namespace platform {

// The timed queue beneath both run loop backends: tasks ordered by due time, then by the order they
// were scheduled. Thread-safe.
class TaskQueue {
 public:
  RunLoop::TaskId schedule(double due, RunLoop::Task task);
  void cancel(RunLoop::TaskId id);
  // Removes and returns the first task due at or before `now`.
  std::optional<std::pair<double, RunLoop::Task>> popDue(double now);
  [[nodiscard]] std::optional<double> nextDue() const;
  [[nodiscard]] bool empty() const;

 private:
  using Key = std::pair<double, RunLoop::TaskId>;
  mutable std::mutex mutex_;
  std::map<Key, RunLoop::Task> tasks_;
  std::unordered_map<RunLoop::TaskId, double> dueById_;
  RunLoop::TaskId nextId_ = 1;
};

}  // namespace platform
