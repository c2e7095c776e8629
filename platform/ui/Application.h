#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/URLOpener.h"

namespace platform {

class Window;

// Unknown: the application has not determined its orientation yet.
enum class InterfaceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The application: its delegate, the main loop it runs, its windows, its activation notifications and
// open-URL. One per process; main thread only.
class Application : public Object {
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

  // The windows that have been shown, in the order they were first shown; a window that is gone
  // drops out.
  [[nodiscard]] std::vector<std::shared_ptr<Window>> windows() const;
  [[nodiscard]] std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  // Makes the window key (adding it to the windows when new) and posts the window's
  // did-become-key notification. Windows call this; see Window::makeKeyWindow.
  void setKeyWindow(const std::shared_ptr<Window>& window);

  [[nodiscard]] InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
  void setStatusBarOrientation(InterfaceOrientation orientation) { statusBarOrientation_ = orientation; }

  // Opens the address with the URL opener (the desktop's default handler unless replaced); false when
  // none took it.
  bool openURL(const std::string& url);
  // Replaces the URL opener; null restores the desktop's default handler.
  void setURLOpener(std::shared_ptr<URLOpener> opener);

 private:
  std::shared_ptr<ApplicationDelegate> delegate_;
  bool active_ = false;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
  InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
  std::shared_ptr<URLOpener> urlOpener_;
};

}  // namespace platform
