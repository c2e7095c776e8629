/*
 * Keeps handlers in a map keyed by channel name; a web view reads the names once when it is made
 * and later hands each message back through deliver, which looks up the handler by name.
 */
#include "platform/web/UserContentController.h"

namespace platform {

bool UserContentController::addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
  if (!handler) return false;
  // emplace leaves an existing entry untouched, and its second part tells whether the new handler
  // went in.
  return handlers_.emplace(name, std::move(handler)).second;
}

void UserContentController::removeScriptMessageHandler(const std::string& name) { handlers_.erase(name); }

std::vector<std::string> UserContentController::channelNames() const {
  std::vector<std::string> names;
  // Names come out in the map's sorted order.
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

void UserContentController::deliver(const ScriptMessage& message) {
  const auto found = handlers_.find(message.name);
  if (found == handlers_.end()) return;
  // Held for the call: the handler may remove itself.
  const auto handler = found->second;
  handler->didReceiveScriptMessage(*this, message);
}

}  // namespace platform
