/*
 * Reads the device's system version text as a leading number. It skips leading white space and one
 * plus sign, then parses with std::from_chars, which ignores the locale and stops where the number
 * ends, so "7.0.1" gives 7.
 */
#include "uikit/SystemVersion.h"

#include <charconv>
#include <string_view>

#include "platform/ui/Device.h"

namespace gamehost::system_version {

namespace {

template <typename Number>
Number leadingNumber() {
  std::string_view text = platform::Device::current().systemVersion();
  const auto start = text.find_first_not_of(" \t\n\v\f\r");
  text.remove_prefix(start == std::string_view::npos ? text.size() : start);
  // from_chars takes a minus sign but not a plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No number, or one out of range for the type, gives 0.
  return error == std::errc() ? value : Number{};
}

}  // namespace

double doubleValue() { return leadingNumber<double>(); }

float floatValue() { return leadingNumber<float>(); }

}  // namespace gamehost::system_version
