#pragma once
#include <string>

namespace platform {

// The analytics SDK: started once with the application key, then reports events by id. Events are
// logged and appended as JSON lines to "analytics.jsonl" in Documents, where a test or a curious user
// can read them. The key identifies the application to the analytics service and is not written out.
class Analytics {
 public:
  static void startWithAppKey(const std::string& appKey);
  static void event(const std::string& eventId);
  [[nodiscard]] static bool isStarted();
};

}  // namespace platform
