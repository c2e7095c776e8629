#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ApplicationDelegate.h"

namespace platform {

// The application: its delegate, the main loop it runs, its activation notifications and open-URL.
// One per process.
class Application {
 public:
  // Posted on the main thread with the application as object.
  static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
  static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";

  static Application& shared();

  // Makes the delegate, tells it the launch finished, becomes active, then runs the main loop until
  // `terminate`. Answers the process's exit status.
  int run(std::shared_ptr<ApplicationDelegate> delegate);
  // Tells the delegate the application will terminate and ends the main loop. Main thread.
  void terminate();

  [[nodiscard]] std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }

  // Activation changes, as the window system reports them.
  void becomeActive();
  void resignActive();
  [[nodiscard]] bool isActive() const { return active_; }

  // Opens the address with the desktop's default handler; false when none took it.
  bool openURL(const std::string& url);

 private:
  std::shared_ptr<ApplicationDelegate> delegate_;
  bool active_ = false;
};

}  // namespace platform
