#pragma once
#include <memory>

#include "platform/foundation/Clock.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ManualRunLoop.h"
#include "platform/foundation/RunLoop.h"

namespace testing_support {

// Installs a manual main loop and a manual clock that moves with it, for the life of the object.
struct ManualMainLoop {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<ManualRunLoop> loop = std::make_shared<ManualRunLoop>(clock);

  ManualMainLoop() {
    platform::RunLoop::setMain(loop);
    platform::Clock::setCurrent(clock);
  }
  ~ManualMainLoop() {
    platform::RunLoop::setMain(nullptr);
    platform::Clock::setCurrent(nullptr);
  }
  ManualMainLoop(const ManualMainLoop&) = delete;
  ManualMainLoop& operator=(const ManualMainLoop&) = delete;
};

}  // namespace testing_support
