#include "ads/AdKeychain.h"

namespace gamehost {

std::vector<std::optional<std::string>> AdKeychain::getItems(const std::vector<std::string>& services) const {
  std::vector<std::optional<std::string>> values;
  values.reserve(services.size());
  for (const auto& service : services) values.push_back(get(service));
  return values;
}

platform::Result<void> AdKeychain::setItems(const std::vector<Item>& items) {
  platform::Result<void> result;
  for (const auto& [service, value] : items) {
    if (auto stored = set(service, value); !stored) result = stored;
  }
  return result;
}

}  // namespace gamehost
