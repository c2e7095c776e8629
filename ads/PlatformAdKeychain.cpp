#include "ads/PlatformAdKeychain.h"

#include "platform/foundation/Keychain.h"

namespace gamehost {

std::optional<std::string> PlatformAdKeychain::get(const std::string& service) const {
  return platform::Keychain::standard()->get(account_, service);
}

platform::Result<void> PlatformAdKeychain::set(const std::string& service, const std::string& value) {
  return platform::Keychain::standard()->set(account_, service, value);
}

}  // namespace gamehost
