#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gamehost {

// Members of parsed JSON read as the ad mediation's records read them. Numbers as the platform reads
// a member's integerValue and doubleValue: a number (true and false are the numbers 1 and 0, as the
// platform's JSON reader makes them), or a decimal text; none, null, arrays and objects read as 0.
namespace json_values {

// The member under the key, null and all; none when the key is absent or the value is no object.
[[nodiscard]] const nlohmann::json* member(const nlohmann::json& object, const char* key);
// A text is kept as it is; anything else reads as none.
[[nodiscard]] std::optional<std::string> textValue(const nlohmann::json* value);

// A number or a boolean: what the platform's JSON reader hands back as a number object.
[[nodiscard]] bool isNumber(const nlohmann::json& value);
// Fractions dropped; too large a number stops at the nearest end of the 64-bit range.
[[nodiscard]] int64_t integerValue(const nlohmann::json* value);
[[nodiscard]] double doubleValue(const nlohmann::json* value);

}  // namespace json_values

}  // namespace gamehost
