#pragma once
#include <atomic>

#include "platform/foundation/Clock.h"

namespace testing_support {

// A clock that moves only when told to; the manual run loop moves it along with its virtual time.
class ManualClock final : public platform::Clock {
 public:
  explicit ManualClock(double secondsSince1970 = 1'800'000'000.0) : now_(secondsSince1970) {}
  [[nodiscard]] double secondsSince1970() const override { return now_.load(); }
  void set(double secondsSince1970) { now_.store(secondsSince1970); }
  void advance(double seconds) { now_.store(now_.load() + seconds); }

 private:
  std::atomic<double> now_;
};

}  // namespace testing_support
