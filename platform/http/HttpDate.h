#pragma once
#include <string>

namespace platform {

// The "Date" header's text for a moment: "EEE, dd MMM y HH:mm:ss 'GMT'" in GMT with English names,
// for example "Sun, 06 Nov 1994 08:49:37 GMT".
[[nodiscard]] std::string httpDate(double secondsSince1970);

}  // namespace platform
