#include "ads/KeychainStamp.h"

#include <cstdio>

#include "core/TextNumbers.h"
#include "platform/foundation/Clock.h"

namespace gamehost::keychain_stamp {

std::string text(double secondsSince1970) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", secondsSince1970);
  return text;
}

double read(const AdKeychain& keychain, const std::string& item) {
  return text_numbers::doubleValue(keychain.get(item).value_or(""));
}

void storeNow(AdKeychain& keychain, const std::string& item) {
  // A failed store is not noticed: the next read finds the older time, or none.
  (void)keychain.set(item, text(platform::Clock::current().secondsSince1970()));
}

bool hasExpired(const AdKeychain& keychain, const std::string& item) {
  return platform::Clock::current().secondsSince1970() - read(keychain, item) > kCacheSeconds;
}

}  // namespace gamehost::keychain_stamp
