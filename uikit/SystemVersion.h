#pragma once

namespace gamehost {

// The running system's version text read as a number, as the platform's doubleValue and floatValue
// read one: leading white space skipped, then as much of a number as there is ("7.0.1" is 7), 0
// without any. The point is the decimal point in every locale.
namespace system_version {

[[nodiscard]] double doubleValue();
// Single precision: "3.99999999" reads as 4.
[[nodiscard]] float floatValue();

}  // namespace system_version

}  // namespace gamehost
