#include "platform/sdk/Analytics.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

std::mutex mutex;
bool started = false;

// One line per record, appended under the lock so concurrent reports never interleave. A record that
// cannot be kept is logged and lost: reporting never holds the application up.
void append(const nlohmann::json& record) {
  const auto appended = FileContents::append(Sandbox::documentsDirectory() / "analytics.jsonl", record.dump() + "\n");
  if (!appended) log("Analytics: cannot keep a record: " + appended.error().description);
}

}  // namespace

void Analytics::startWithAppKey(const std::string& appKey) {
  std::lock_guard lock(mutex);
  started = !appKey.empty();
  log(started ? "Analytics started" : "Analytics not started: empty application key");
  if (started) append({{"time", Clock::current().secondsSince1970()}, {"start", true}});
}

void Analytics::event(const std::string& eventId) {
  std::lock_guard lock(mutex);
  if (!started) {
    log("Analytics event " + eventId + " dropped: not started");
    return;
  }
  log("Analytics event " + eventId);
  append({{"time", Clock::current().secondsSince1970()}, {"event", eventId}});
}

bool Analytics::isStarted() {
  std::lock_guard lock(mutex);
  return started;
}

}  // namespace platform
