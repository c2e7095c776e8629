#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "tests/support/ManualClock.h"

namespace gamehost {

// A manual clock and the local time zone Asia/Shanghai (UTC+8), so that local dates differ from UTC
// dates in the first eight hours of a local day.
class ShanghaiClock : public ::testing::Test {
 protected:
  // 2026-12-10 16:30 UTC, which is 2026-12-11 00:30 in Shanghai.
  static constexpr double kShanghaiJustAfterMidnight = 1'796'920'200.0;

  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    platform::Clock::setCurrent(clock_);
  }
  void TearDown() override {
    platform::Clock::setCurrent(nullptr);
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  std::shared_ptr<testing_support::ManualClock> clock_ = std::make_shared<testing_support::ManualClock>();

 private:
  std::optional<std::string> savedTz_;
};

}  // namespace gamehost
