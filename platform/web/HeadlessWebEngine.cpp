/*
 * Plays a web engine with no page: load records each address and reports the start at once, and a
 * test drives the rest through postMessage, finishLoading and failLoading, which each call the
 * matching event from the options when it is set.
 */
#include "platform/web/HeadlessWebEngine.h"

#include <algorithm>

namespace platform {

HeadlessWebEngine::HeadlessWebEngine(WebEngineOptions options) : options_(std::move(options)) {}

std::unique_ptr<WebEngine> HeadlessWebEngine::make(WebEngineOptions options) {
  return std::make_unique<HeadlessWebEngine>(std::move(options));
}

void HeadlessWebEngine::load(const URL& url) {
  // The address is recorded and passed to onLoad before loadStarted fires, so a test sees it
  // before the view hears of the start.
  loads_.push_back(url);
  if (onLoad) onLoad(url);
  if (options_.events.loadStarted) options_.events.loadStarted();
}

bool HeadlessWebEngine::postMessage(const std::string& channel, ScriptValue body) {
  const auto& channels = options_.messageChannels;
  if (std::find(channels.begin(), channels.end(), channel) == channels.end()) return false;
  if (options_.events.messageReceived) options_.events.messageReceived(ScriptMessage{channel, std::move(body)});
  return true;
}

// Reports finished and drawn back to back, in that order, with nothing in between.
void HeadlessWebEngine::finishLoading() {
  if (options_.events.loadFinished) options_.events.loadFinished();
  if (options_.events.contentReady) options_.events.contentReady();
}

void HeadlessWebEngine::failLoading(const Error& error) {
  if (options_.events.loadFailed) options_.events.loadFailed(error);
}

}  // namespace platform
