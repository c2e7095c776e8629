/*
 * Reads members of parsed JSON as texts, 64-bit integers and doubles. Texts are read as decimal
 * numbers, booleans read as 1 and 0, and every other kind reads as zero.
 */
#include "ads/JsonValues.h"

#include <cmath>
#include <limits>

#include "core/TextNumbers.h"

namespace gamehost::json_values {

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  // A member holding null comes back as that null value, not as none.
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> textValue(const nlohmann::json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

bool isNumber(const nlohmann::json& value) { return value.is_number() || value.is_boolean(); }

int64_t integerValue(const nlohmann::json* value) {
  if (!value) return 0;
  // Texts are read by text_numbers, the same way the double reader below reads them.
  if (value->is_string()) return text_numbers::integerValue(value->get_ref<const std::string&>());
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  if (value->is_number_unsigned()) {
    const auto number = value->get<uint64_t>();
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // Unsigned values above the int64 maximum stop there. For example, 2^64-1 reads as
    // 9223372036854775807.
    return static_cast<int64_t>(number > kMax ? kMax : number);
  }
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) {
    // Truncated toward zero first, so -2.7 reads as -2. A NaN stays NaN through trunc.
    const double number = std::trunc(value->get<double>());
    if (std::isnan(number)) return 0;
    // 2^63 itself is beyond int64, so it and anything larger clamp. -2^63 is exactly representable
    // and converts as it is.
    if (number >= 0x1p63) return std::numeric_limits<int64_t>::max();
    if (number < -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(number);
  }
  return 0;
}

double doubleValue(const nlohmann::json* value) {
  if (!value) return 0.0;
  if (value->is_string()) return text_numbers::doubleValue(value->get_ref<const std::string&>());
  if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
  // Integers of either sign convert to double, so very large ones lose precision.
  if (value->is_number()) return value->get<double>();
  return 0.0;
}

}  // namespace gamehost::json_values
