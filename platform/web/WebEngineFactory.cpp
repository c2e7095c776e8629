/*
 * Keeps one process-wide maker in a function-local static and uses it for every new engine,
 * falling back to the headless engine while it is empty.
 */
#include "platform/web/WebEngineFactory.h"

#include "platform/web/HeadlessWebEngine.h"

namespace platform {
namespace {

WebEngineFactory::Maker& currentMaker() {
  static WebEngineFactory::Maker maker;
  return maker;
}

}  // namespace

std::unique_ptr<WebEngine> WebEngineFactory::make(WebEngineOptions options) {
  if (const auto& maker = currentMaker()) return maker(std::move(options));
  return std::make_unique<HeadlessWebEngine>(std::move(options));
}

void WebEngineFactory::setMaker(Maker maker) { currentMaker() = std::move(maker); }

}  // namespace platform
