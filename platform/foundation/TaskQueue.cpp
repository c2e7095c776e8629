/*
 * Keeps tasks in a map ordered by (due, id) and a second map from id to due, so `cancel` can
 * rebuild a task's key. Both maps change together under one mutex. Ids only grow, so tasks with
 * the same due time come out in the order they were scheduled.
 */
#include "TaskQueue.h"

namespace platform {

RunLoop::TaskId TaskQueue::schedule(double due, RunLoop::Task task) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and grow by one per task, so within one due time the map's order is scheduling
  // order.
  const RunLoop::TaskId id = nextId_++;
  tasks_.emplace(Key{due, id}, std::move(task));
  dueById_.emplace(id, due);
  return id;
}

void TaskQueue::cancel(RunLoop::TaskId id) {
  RunLoop::Task dropped;  // destroyed outside the lock: it may own objects that schedule work
  {
    std::lock_guard lock(mutex_);
    const auto found = dueById_.find(id);
    if (found == dueById_.end()) return;
    // Each id in `dueById_` has its task in `tasks_`, so this lookup finds it.
    const auto task = tasks_.find(Key{found->second, id});
    dropped = std::move(task->second);
    tasks_.erase(task);
    dueById_.erase(found);
  }
}

std::optional<std::pair<double, RunLoop::Task>> TaskQueue::popDue(double now) {
  std::lock_guard lock(mutex_);
  // With tasks due at 2.0 and 5.0, popDue(3.0) hands back the 2.0 task and a second call answers
  // none.
  if (tasks_.empty() || tasks_.begin()->first.first > now) return std::nullopt;
  // Moves the task out without copying it; the caller runs it after this lock is released.
  auto node = tasks_.extract(tasks_.begin());
  dueById_.erase(node.key().second);
  return std::make_pair(node.key().first, std::move(node.mapped()));
}

std::optional<double> TaskQueue::nextDue() const {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return std::nullopt;
  return tasks_.begin()->first.first;
}

bool TaskQueue::empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace platform
