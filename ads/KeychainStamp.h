#pragma once
#include <optional>
#include <string>

#include "ads/AdKeychain.h"

namespace gamehost {

// The times the ad mediation keeps in keychain items: seconds since 1970 written with "%f" (six
// decimals), read back as the platform reads a double out of a text, 0 when missing or not a number.
namespace keychain_stamp {

// How long a cached answer of the maker's server counts as fresh.
inline constexpr double kCacheSeconds = 7200.0;

[[nodiscard]] std::string text(double secondsSince1970);
// The time a stored text holds; 0 for none or a text that is not a number.
[[nodiscard]] double value(const std::optional<std::string>& text);
[[nodiscard]] double read(const AdKeychain& keychain, const std::string& item);
// Stores the current time of the process clock under the item.
void storeNow(AdKeychain& keychain, const std::string& item);
// Whether more than kCacheSeconds have passed since the item's time. Exactly kCacheSeconds, and a time
// in the future (a clock set back), still count as fresh.
[[nodiscard]] bool hasExpired(const AdKeychain& keychain, const std::string& item);

}  // namespace keychain_stamp

}  // namespace gamehost
