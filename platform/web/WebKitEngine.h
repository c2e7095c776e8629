#pragma once
#include <memory>

#include "platform/web/WebEngine.h"

namespace platform {

// The engine of the running program: a WebKitGTK 4.1 web view. Needs GTK to be initialised (see
// WindowPresenter::create) and GLib's main loop to run; it reports everything on that loop's thread.
// Each engine has its own user content manager, with one script-message handler per channel. The
// page counts as drawn once it has loaded and two animation frames have passed.
class WebKitEngine final : public WebEngine {
 public:
  explicit WebKitEngine(WebEngineOptions options);
  ~WebKitEngine() override;
  WebKitEngine(const WebKitEngine&) = delete;
  WebKitEngine& operator=(const WebKitEngine&) = delete;

  // The headless engine instead, with a log line, when GTK has no display.
  [[nodiscard]] static std::unique_ptr<WebEngine> make(WebEngineOptions options);

  void load(const URL& url) override;
  void setScrollBounces(bool bounces) override;
  [[nodiscard]] void* widget() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
