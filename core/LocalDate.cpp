#include "core/LocalDate.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>

#include "core/UnicodeText.h"

namespace gamehost {

namespace local_date {
namespace {

// ICU's calendars refuse moments beyond about 5.8 million years; such moments are written as the
// nearest end of a range every calendar holds (about 275,000 years either side of 1970).
constexpr double kLimitMilliseconds = 8.64e15;

}  // namespace

std::string format(double secondsSince1970, std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat formatter(unicode_text::utf16(pattern), status);
  if (U_FAILURE(status)) return {};
  formatter.adoptTimeZone(icu::TimeZone::detectHostTimeZone());
  const double milliseconds = std::isnan(secondsSince1970)
                                  ? 0.0
                                  : std::clamp(secondsSince1970 * 1000.0, -kLimitMilliseconds, kLimitMilliseconds);
  icu::UnicodeString text;
  formatter.format(milliseconds, text);
  return unicode_text::utf8(text);
}

}  // namespace local_date

}  // namespace gamehost
