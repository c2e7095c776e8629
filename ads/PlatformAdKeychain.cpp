/*
 * Forwards each keychain operation, single items and batches alike, to the platform's standard
 * keychain under the account given at construction, returning its results and errors as they come.
 */
#include "ads/PlatformAdKeychain.h"

#include "platform/foundation/Keychain.h"

namespace gamehost {

platform::Result<AdKeychain::Text> PlatformAdKeychain::get(const std::string& service) const {
  return platform::Keychain::standard()->get(account_, service);
}

platform::Result<void> PlatformAdKeychain::set(const std::string& service, const std::string& value) {
  return platform::Keychain::standard()->set(account_, service, value);
}

platform::Result<std::vector<AdKeychain::Text>> PlatformAdKeychain::getItems(
    const std::vector<std::string>& services) const {
  // The whole list of services goes to the keychain in one call, not one call per service.
  return platform::Keychain::standard()->get(account_, services);
}

platform::Result<void> PlatformAdKeychain::setItems(const std::vector<Item>& items) {
  return platform::Keychain::standard()->set(account_, items);
}

}  // namespace gamehost
