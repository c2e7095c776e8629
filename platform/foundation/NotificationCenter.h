#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

struct Notification {
  std::string name;
  std::shared_ptr<Object> object;  // the sender, or null
};

// Observers by name, with or without a sender filter. `post` runs the matching observers
// synchronously on the posting thread, in the order they were added. Observers are held weakly: one
// that is gone is never called, and one being called is kept alive until its handler returns.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // `sender` null observes every sender; otherwise only posts whose object is that sender.
  void addObserver(const std::shared_ptr<void>& observer, const std::string& name, const Object* sender,
                   Handler handler);
  // Removes the observer from every name and sender.
  void removeObserver(const void* observer);
  void post(const std::string& name, std::shared_ptr<Object> object = nullptr);

 private:
  struct Entry {
    std::weak_ptr<void> observer;
    const void* observerAddress;
    std::string name;
    const Object* sender;
    std::shared_ptr<Handler> handler;
  };

  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace platform
