#pragma once
#include <cstdint>
#include <string_view>

namespace gamehost {

// Numbers read out of texts as the platform reads them (its integerValue, doubleValue and boolValue): white
// space and line breaks at the start skipped, then as much of a number as there is; 0 without any.
namespace text_numbers {

// An optional sign, then decimal digits up to the first other character; too large a number stops
// at the nearest end of the 64-bit range.
[[nodiscard]] int64_t integerValue(std::string_view text);
// An optional sign, digits, a point and an exponent as far as they go.
[[nodiscard]] double doubleValue(std::string_view text);
// The platform's boolValue: true when, after white space, an optional sign and leading zeros, the text
// goes on with Y, y, T, t or a digit 1 to 9.
[[nodiscard]] bool boolValue(std::string_view text);

}  // namespace text_numbers

}  // namespace gamehost
