#pragma once
#include <string>

#include "platform/web/ScriptValue.h"

namespace platform {

// One message a page posted with window.webkit.messageHandlers.<name>.postMessage(body).
struct ScriptMessage {
  std::string name;
  ScriptValue body;
};

}  // namespace platform
