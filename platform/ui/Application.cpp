/*
 * Keeps the process's single application object, which holds the delegate, tracks whether the
 * application is active, remembers shown windows and opens URLs. `run` stores the delegate,
 * reports the launch, marks the application active and then blocks in the main run loop until
 * `terminate` quits it. Each activation change tells the delegate first, then posts a notification
 * whose sender is the shared pointer to the application. Windows are held weakly, so a window with
 * no other owner disappears from `windows()` and is pruned the next time `setKeyWindow` runs.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GioURLOpener.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The application object lives for the whole process; notifications carry it as their sender.
std::shared_ptr<Application>& sharedApplication() {
  // Never destroyed: objects it owns (the delegate, its windows) may still talk to other singletons
  // while static objects are torn down at exit.
  static auto* application = new std::shared_ptr<Application>(std::make_shared<Application>());
  return *application;
}

}  // namespace

// The object is made on the first call; later calls return the same one.
Application& Application::shared() { return *sharedApplication(); }

int Application::run(std::shared_ptr<ApplicationDelegate> delegate) {
  delegate_ = std::move(delegate);
  if (delegate_) delegate_->didFinishLaunching(*this);
  becomeActive();
  // Blocks until terminate quits the main run loop; the status returned is always 0.
  RunLoop::main()->run();
  return 0;
}

void Application::terminate() {
  if (delegate_) delegate_->willTerminate(*this);
  RunLoop::main()->quit();
}

void Application::becomeActive() {
  // Repeated calls with no change do nothing, so the delegate and observers hear each transition
  // once.
  if (active_) return;
  active_ = true;
  if (delegate_) delegate_->didBecomeActive(*this);
  NotificationCenter::defaultCenter().post(kDidBecomeActiveNotification, sharedApplication());
}

void Application::resignActive() {
  if (!active_) return;
  active_ = false;
  if (delegate_) delegate_->willResignActive(*this);
  NotificationCenter::defaultCenter().post(kWillResignActiveNotification, sharedApplication());
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> alive;
  for (const auto& window : windows_) {
    // Expired entries are skipped here but stay in windows_ until setKeyWindow prunes them.
    if (auto strong = window.lock()) alive.push_back(std::move(strong));
  }
  return alive;
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
  if (!window) return;
  // Prunes dead windows first, so the list does not grow with windows that are gone.
  std::erase_if(windows_, [](const std::weak_ptr<Window>& w) { return w.expired(); });
  const bool known = std::any_of(windows_.begin(), windows_.end(),
                                 [&](const std::weak_ptr<Window>& w) { return w.lock() == window; });
  if (!known) windows_.push_back(window);
  // A window is recorded even when it is already key, but making the current key window key again
  // posts nothing.
  if (keyWindow_.lock() == window) return;
  keyWindow_ = window;
  NotificationCenter::defaultCenter().post(Window::kDidBecomeKeyNotification, window);
}

bool Application::openURL(const std::string& url) {
  // The default opener is made on first use, and again after setURLOpener(nullptr) has cleared it.
  if (!urlOpener_) urlOpener_ = std::make_shared<GioURLOpener>();
  return urlOpener_->open(url);
}

void Application::setURLOpener(std::shared_ptr<URLOpener> opener) { urlOpener_ = std::move(opener); }

}  // namespace platform
