#pragma once
#include <string>

#include "RunLoop.h"

namespace platform {

// Delayed performs on the main loop, named by a target and an action so that they can be cancelled
// together ("cancel every pending `tick` of this object"). Call from the main thread.
class DelayedPerform {
 public:
  static void perform(const void* target, const std::string& action, double delaySeconds, RunLoop::Task task);
  // Cancels every pending perform of the target with that action.
  static void cancel(const void* target, const std::string& action);
  // Cancels every pending perform of the target.
  static void cancelAll(const void* target);
};

}  // namespace platform
