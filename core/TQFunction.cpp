/*
 * Turns a moment into a relative Chinese phrase against the platform clock, or into a local date
 * once it is 30 days old.
 */
#include "core/TQFunction.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/LocalDate.h"
#include "platform/foundation/Clock.h"

namespace gamehost {

namespace {

// Whole seconds, the fraction dropped; beyond 32 bits the nearest end, and not-a-number 0.
int32_t clampedSeconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (seconds <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

}  // namespace

std::string TQFunction::dateFormat(double secondsSince1970) {
  // A future moment makes ago negative, so it falls into the first case.
  const int32_t ago = clampedSeconds(platform::Clock::current().secondsSince1970() - secondsSince1970);
  if (ago <= 59) return "刚刚";
  // Integer division rounds down: 7200 seconds gives 2 hours, and 3599 seconds still gives 59
  // minutes.
  if (ago <= 3599) return std::to_string(ago / 60) + "分钟前";
  if (ago <= 86399) return std::to_string(ago / 3600) + "小时前";
  // The limit is 30 days less one second, so 2592000 seconds onward takes the date form.
  if (ago <= 2591999) return std::to_string(ago / 86400) + "天前";
  return local_date::format(secondsSince1970, "yyyy-MM-dd");
}

}  // namespace gamehost
