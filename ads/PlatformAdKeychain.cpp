#include "ads/PlatformAdKeychain.h"

#if __has_include("platform/foundation/Keychain.h")
#include "platform/foundation/Keychain.h"

namespace gamehost {

std::optional<std::string> PlatformAdKeychain::get(const std::string& service) const {
  return platform::Keychain::standard()->get(account_, service);
}

platform::Result<void> PlatformAdKeychain::set(const std::string& service, const std::string& value) {
  return platform::Keychain::standard()->set(account_, service, value);
}

}  // namespace gamehost

#else
// Until the platform keychain lands (it is being built beside this): show counts and windows are kept
// in memory, so every launch starts its windows afresh. The branch above takes over by itself once
// "platform/foundation/Keychain.h" exists; delete this one then.

namespace gamehost {

std::optional<std::string> PlatformAdKeychain::get(const std::string& service) const {
  std::lock_guard lock(mutex_);
  const auto found = items_.find(service);
  if (found == items_.end()) return std::nullopt;
  return found->second;
}

platform::Result<void> PlatformAdKeychain::set(const std::string& service, const std::string& value) {
  std::lock_guard lock(mutex_);
  items_[service] = value;
  return {};
}

}  // namespace gamehost
#endif
