#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"

namespace platform {

// The root of the objects that travel as a notification's object or sender (views, the application,
// the device). A receiver reads one with std::dynamic_pointer_cast, which finds its own class whatever
// the sender's layout: a banner whose View base is not its first base reads as a banner all the same.
//
// An object also tells the observers of its key paths of each change, synchronously inside the setter
// and after the value changed, as the mobile platform's key-value observing does. Only the setters that
// the system's code observes report (each names its key path where it is declared). Observers are held
// weakly: one that is gone is passed over. Main thread only, like the views that report.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Registers once more, also when the observer already observes the key path.
  void addObserver(const std::weak_ptr<KeyValueObserver>& observer, const std::string& keyPath,
                   KeyValueObservingOptions options, void* context = nullptr);
  // Removes the latest registration of the observer for the key path (with that context, in the second
  // form). Raises SystemException "NSRangeException" when there is none, as the mobile platform does.
  void removeObserver(const KeyValueObserver* observer, const std::string& keyPath);
  void removeObserver(const KeyValueObserver* observer, const std::string& keyPath, void* context);

 protected:
  // Called by a reporting setter after it stored the value.
  template <typename Value>
  void didChangeValueForKey(std::string_view keyPath, const Value& oldValue, const Value& newValue) {
    if (!observations_.empty()) notifyObservers(keyPath, oldValue, newValue);
  }

 private:
  struct Observation {
    std::weak_ptr<KeyValueObserver> observer;
    const KeyValueObserver* identity;
    std::string keyPath;
    KeyValueObservingOptions options;
    void* context;
  };

  void notifyObservers(std::string_view keyPath, const std::any& oldValue, const std::any& newValue);
  template <typename Matches>
  void removeLatest(const KeyValueObserver* observer, const std::string& keyPath, Matches matches);

  std::vector<Observation> observations_;
};

}  // namespace platform
