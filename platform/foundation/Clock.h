#pragma once
#include <memory>

namespace platform {

// Seconds since 1970 as the system reads them. Injectable: keychain stamps, show windows and
// two-hour caches read `Clock::current()`, so tests set the time instead of waiting.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual double secondsSince1970() const = 0;

  static Clock& current();
  // Installs a clock for the whole process; null restores the system clock.
  static void setCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] double secondsSince1970() const override;
};

}  // namespace platform
