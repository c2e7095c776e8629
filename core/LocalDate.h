#pragma once
#include <string>
#include <string_view>

namespace gamehost {

namespace local_date {

// The moment (seconds since 1970) written with an ICU date pattern by a formatter of default settings:
// the default locale's calendar and the host's local time zone, read afresh on every call so that a
// change of TZ takes effect.
[[nodiscard]] std::string format(double secondsSince1970, std::string_view pattern);

}  // namespace local_date

}  // namespace gamehost
