#pragma once
#include <functional>
#include <memory>

#include "platform/web/WebEngine.h"

namespace platform {

// Makes the engine of every new web view. The program chooses WebKitGTK (WebKitEngine::maker) once GTK
// is up; until a maker is set, web views get the headless engine, as unit tests want.
class WebEngineFactory {
 public:
  using Maker = std::function<std::unique_ptr<WebEngine>(WebEngineOptions)>;

  [[nodiscard]] static std::unique_ptr<WebEngine> make(WebEngineOptions options);
  // An empty maker restores the headless engine.
  static void setMaker(Maker maker);
};

}  // namespace platform
