#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "platform/web/ScriptMessage.h"

namespace platform {

// What an engine reports to its web view, always on the main thread.
struct WebEngineEvents {
  std::function<void()> loadStarted;
  std::function<void()> loadFinished;
  std::function<void(const Error&)> loadFailed;
  // The loaded page has been drawn at least once.
  std::function<void()> contentReady;
  std::function<void(const ScriptMessage&)> messageReceived;
};

struct WebEngineOptions {
  // Names under which the page may post messages; none for the older web view.
  std::vector<std::string> messageChannels;
  WebEngineEvents events;
};

// The engine behind one web view: WebKitGTK in the program, a headless stand-in in unit tests.
class WebEngine {
 public:
  virtual ~WebEngine() = default;
  virtual void load(const URL& url) = 0;
  // Whether scrolling past the page's edges springs back.
  virtual void setScrollBounces(bool bounces) = 0;
  // The GtkWidget that shows the page; null for engines without one.
  [[nodiscard]] virtual void* widget() = 0;
};

}  // namespace platform
