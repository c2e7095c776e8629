#pragma once

#include "platform/web/ScriptMessage.h"

namespace platform {

class UserContentController;

// Receives the messages of one named channel, on the main thread.
class ScriptMessageHandler {
 public:
  virtual ~ScriptMessageHandler() = default;
  virtual void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) = 0;
};

}  // namespace platform
