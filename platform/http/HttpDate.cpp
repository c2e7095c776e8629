/*
 * Formats a moment as the "Date" header text by converting its whole seconds to broken-down UTC
 * time and printing fixed English day and month names.
 */
#include "HttpDate.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

std::string httpDate(double secondsSince1970) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Floor rather than truncation, so a fraction before 1970 goes to the earlier second: -0.5
  // becomes -1, which prints as "Wed, 31 Dec 1969 23:59:59 GMT".
  auto seconds = static_cast<std::time_t>(std::floor(secondsSince1970));
  std::tm gmt{};
  gmtime_r(&seconds, &gmt);
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %d %02d:%02d:%02d GMT", kDays[gmt.tm_wday], gmt.tm_mday,
                kMonths[gmt.tm_mon], gmt.tm_year + 1900, gmt.tm_hour, gmt.tm_min, gmt.tm_sec);
  return text;
}

}  // namespace platform
