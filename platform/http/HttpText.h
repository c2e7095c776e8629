#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Small text rules of HTTP/1.1 shared by the parser, the range reader and the response writer.

[[nodiscard]] bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Without leading and trailing blanks (space and horizontal tab).
[[nodiscard]] std::string_view trimBlanks(std::string_view text);
// A token character of RFC 9110 (method and field names).
[[nodiscard]] bool isTokenChar(unsigned char c);
[[nodiscard]] bool isToken(std::string_view text);
// A run of one or more decimal digits that fits 64 bits; none for anything else (signs included).
[[nodiscard]] std::optional<std::uint64_t> decimalNumber(std::string_view text);

}  // namespace platform
