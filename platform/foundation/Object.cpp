/*
 * Keeps an object's key-value observations as a list of registrations. Each holds a weak observer,
 * its raw address for matching on removal, the key path, the options and the context. Removal
 * takes the newest matching registration. Notification copies the matching ones first, then gives
 * each live observer a change holding only the values it asked for.
 */
#include "platform/foundation/Object.h"

#include <algorithm>

#include "platform/foundation/SystemException.h"

namespace platform {

void Object::addObserver(const std::weak_ptr<KeyValueObserver>& observer, const std::string& keyPath,
                         KeyValueObservingOptions options, void* context) {
  // The identity is taken at registration; a weak pointer that has already expired yields a null
  // identity.
  observations_.push_back({observer, observer.lock().get(), keyPath, options, context});
}

void Object::removeObserver(const KeyValueObserver* observer, const std::string& keyPath) {
  removeLatest(observer, keyPath, [](const Observation&) { return true; });
}

void Object::removeObserver(const KeyValueObserver* observer, const std::string& keyPath, void* context) {
  removeLatest(observer, keyPath, [context](const Observation& o) { return o.context == context; });
}

template <typename Matches>
void Object::removeLatest(const KeyValueObserver* observer, const std::string& keyPath, Matches matches) {
  const auto latest = std::find_if(observations_.rbegin(), observations_.rend(), [&](const Observation& o) {
    return o.identity == observer && o.keyPath == keyPath && matches(o);
  });
  if (latest == observations_.rend()) {
    throw SystemException("NSRangeException", "Cannot remove an observer for the key path \"" + keyPath +
                                                  "\" because it is not registered as an observer.");
  }
  // std::next(latest).base() turns the reverse iterator into the forward iterator of the same
  // element. With registrations A, B, A for one key path, the last A is erased.
  observations_.erase(std::next(latest).base());
}

void Object::notifyObservers(std::string_view keyPath, const std::any& oldValue, const std::any& newValue) {
  // A copy, since an observer may add or remove observations while it is told.
  std::vector<Observation> told;
  std::copy_if(observations_.begin(), observations_.end(), std::back_inserter(told),
               [keyPath](const Observation& o) { return o.keyPath == keyPath; });
  const std::optional<std::string> path{std::string(keyPath)};
  for (const auto& observation : told) {
    const auto observer = observation.observer.lock();
    // Observers released since registering are passed over, but their registrations stay in the
    // list.
    if (!observer) continue;
    KeyValueChange change;
    if (contains(observation.options, KeyValueObservingOptions::New)) change.newValue = newValue;
    if (contains(observation.options, KeyValueObservingOptions::Old)) change.oldValue = oldValue;
    observer->observeValueForKeyPath(path, this, &change, observation.context);
  }
}

}  // namespace platform
