#include "Clock.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

// Never destroyed: background work may still read the time while static objects are torn down.
std::shared_ptr<Clock>& installed() {
  static auto* clock = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
  return *clock;
}

}  // namespace

double SystemClock::secondsSince1970() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

Clock& Clock::current() { return *std::atomic_load(&installed()); }

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  std::atomic_store(&installed(), std::move(clock));
}

}  // namespace platform
