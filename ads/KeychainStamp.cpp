#include "ads/KeychainStamp.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "core/TextNumbers.h"
#include "platform/foundation/Clock.h"

namespace gamehost::keychain_stamp {

// "%f" as the C locale writes it: the user's locale may use a decimal comma, which no later read, in
// any locale, would take for the fraction.
std::string text(double secondsSince1970) {
  char text[512];  // the longest, -DBL_MAX, takes 317 characters
  const auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), secondsSince1970, std::chars_format::fixed, 6);
  return error == std::errc() ? std::string(text, end) : std::string();
}

double value(const std::optional<std::string>& text) {
  const double seconds = text_numbers::doubleValue(text.value_or(""));
  return std::isfinite(seconds) ? seconds : 0.0;
}

platform::Result<double> read(const AdKeychain& keychain, const std::string& item) {
  const auto text = keychain.get(item);
  if (!text) return text.error();
  return value(text.value());
}

void storeNow(AdKeychain& keychain, const std::string& item) {
  // A failed store is not noticed: the next read finds the older time, or none.
  (void)keychain.set(item, text(platform::Clock::current().secondsSince1970()));
}

bool hasExpired(const AdKeychain& keychain, const std::string& item) {
  const auto stamp = read(keychain, item);
  return stamp && platform::Clock::current().secondsSince1970() - stamp.value() > kCacheSeconds;
}

}  // namespace gamehost::keychain_stamp
