/*
 * Records the run-loop task ids of pending performs under a (target, action) key, so that cancel
 * and cancelAll can find them. Each task drops its own id before it runs.
 */
#include "DelayedPerform.h"

#include <map>
#include <set>
#include <utility>

namespace platform {
namespace {

using Key = std::pair<const void*, std::string>;

std::map<Key, std::set<RunLoop::TaskId>>& pending() {
  static std::map<Key, std::set<RunLoop::TaskId>> performs;
  return performs;
}

void forget(const Key& key, RunLoop::TaskId id) {
  const auto found = pending().find(key);
  if (found == pending().end()) return;
  found->second.erase(id);
  if (found->second.empty()) pending().erase(found);
}

void cancelEntry(std::map<Key, std::set<RunLoop::TaskId>>::iterator entry) {
  // The ids are moved out and the entry erased before cancelling.
  const auto ids = std::move(entry->second);
  pending().erase(entry);
  for (const auto id : ids) RunLoop::main()->cancel(id);
}

}  // namespace

void DelayedPerform::perform(const void* target, const std::string& action, double delaySeconds,
                             RunLoop::Task task) {
  Key key{target, action};
  // The task needs its own id, which is known only once after() returns. The shared cell is filled
  // then and read when the task runs.
  auto id = std::make_shared<RunLoop::TaskId>(0);
  *id = RunLoop::main()->after(delaySeconds, [key, id, task = std::move(task)] {
    forget(key, *id);
    task();
  });
  pending()[key].insert(*id);
}

void DelayedPerform::cancel(const void* target, const std::string& action) {
  const auto found = pending().find(Key{target, action});
  if (found != pending().end()) cancelEntry(found);
}

void DelayedPerform::cancelAll(const void* target) {
  // Keys order by pointer, then action, so the empty action finds the target's first entry. The
  // iterator advances before erasure.
  for (auto it = pending().lower_bound(Key{target, std::string()}); it != pending().end() && it->first.first == target;) {
    cancelEntry(it++);
  }
}

}  // namespace platform
