#pragma once
#include <optional>
#include <string>

#include "ads/AdKeychain.h"

namespace gamehost {

// The times the ad mediation keeps in keychain items: seconds since 1970 written with "%f" (six
// decimals), read back as the platform reads a double out of a text, 0 when missing or not a finite
// number.
namespace keychain_stamp {

// How long a cached answer of the maker's server counts as fresh.
inline constexpr double kCacheSeconds = 7200.0;

[[nodiscard]] std::string text(double secondsSince1970);
// The time a stored text holds; 0 for none or a text that is not a finite number ("nan", "inf", a
// number beyond the range of a double), which would otherwise keep a window or a cache fresh for ever.
[[nodiscard]] double value(const std::optional<std::string>& text);
// The item's time; an error when the keychain could not be read.
[[nodiscard]] platform::Result<double> read(const AdKeychain& keychain, const std::string& item);
// Stores the current time of the process clock under the item.
void storeNow(AdKeychain& keychain, const std::string& item);
// Whether more than kCacheSeconds have passed since the item's time. Exactly kCacheSeconds, and a time
// in the future (a clock set back), still count as fresh, and so does a time that could not be read:
// what is cached stays in use and nothing is asked for, so nothing is stored on a read that failed.
[[nodiscard]] bool hasExpired(const AdKeychain& keychain, const std::string& item);

}  // namespace keychain_stamp

}  // namespace gamehost
