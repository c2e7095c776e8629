#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/ScriptMessageHandler.h"

namespace platform {

// The message channels of the script-capable web views made with it: handlers by channel name. It
// holds its handlers strongly, as the platform's does; a handler that holds the web view therefore
// keeps both alive. Channels are read when a web view is made.
class UserContentController {
 public:
  // False, changing nothing, when the name already has a handler.
  bool addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler, const std::string& name);
  void removeScriptMessageHandler(const std::string& name);
  [[nodiscard]] std::vector<std::string> channelNames() const;

  // Hands a message to the handler of its channel; a message on a channel without one is dropped.
  void deliver(const ScriptMessage& message);

 private:
  std::map<std::string, std::shared_ptr<ScriptMessageHandler>> handlers_;
};

}  // namespace platform
