/*
 * Keeps observer registrations in one mutex-guarded list. Each entry holds a weak reference, the
 * raw address used for removal, and the handler in a shared_ptr whose identity marks that
 * registration. post prunes expired entries, snapshots the matches, then rechecks each one before
 * calling it.
 */
#include "NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: observers may unregister from destructors that run during exit.
  static auto* center = new NotificationCenter();
  return *center;
}

void NotificationCenter::addObserver(const std::shared_ptr<void>& observer, const std::string& name,
                                     const Object* sender, Handler handler) {
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{observer, observer.get(), name, sender, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* observer) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& entry) { return entry.observerAddress == observer; });
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<Object> object) {
  // Matches are gathered under the lock and called after it is released, so a handler can add,
  // remove or post without blocking on the same non-recursive mutex.
  std::vector<std::pair<std::weak_ptr<void>, std::shared_ptr<Handler>>> matching;
  {
    std::lock_guard lock(mutex_);
    // Each post drops entries whose observer has expired, so the list does not keep them forever.
    std::erase_if(entries_, [](const Entry& entry) { return entry.observer.expired(); });
    for (const auto& entry : entries_) {
      if (entry.name == name && (entry.sender == nullptr || entry.sender == object.get())) {
        matching.emplace_back(entry.observer, entry.handler);
      }
    }
  }
  const Notification notification{name, std::move(object)};
  for (const auto& [observer, handler] : matching) {
    // Checked again at call time: an earlier handler may have removed or released this observer.
    const auto alive = observer.lock();
    if (!alive) continue;
    {
      std::lock_guard lock(mutex_);
      // Comparing handler pointers finds this exact registration. A handler whose entry was
      // removed by an earlier handler in this post is skipped.
      const bool stillRegistered = std::any_of(entries_.begin(), entries_.end(),
                                               [&](const Entry& entry) { return entry.handler == handler; });
      if (!stillRegistered) continue;
    }
    (*handler)(notification);
  }
}

}  // namespace platform
