#include "platform/ui/Application.h"

#include <gio/gio.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

// The application object lives for the whole process; notifications carry it as their sender.
std::shared_ptr<Application>& sharedApplication() {
  static auto application = std::make_shared<Application>();
  return application;
}

}  // namespace

Application& Application::shared() { return *sharedApplication(); }

int Application::run(std::shared_ptr<ApplicationDelegate> delegate) {
  delegate_ = std::move(delegate);
  if (delegate_) delegate_->didFinishLaunching(*this);
  becomeActive();
  RunLoop::main().run();
  return 0;
}

void Application::terminate() {
  if (delegate_) delegate_->willTerminate(*this);
  RunLoop::main().quit();
}

void Application::becomeActive() {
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

bool Application::openURL(const std::string& url) {
  GError* error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
  if (!opened) {
    log("Cannot open " + url + ": " + (error ? error->message : "no handler"));
    g_clear_error(&error);
  }
  return opened;
}

}  // namespace platform
