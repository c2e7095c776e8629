/*
 * Reads and stores items one at a time through get and set, for keychains that cannot do a batch
 * in one go.
 */
#include "ads/AdKeychain.h"

namespace gamehost {

platform::Result<std::vector<AdKeychain::Text>> AdKeychain::getItems(const std::vector<std::string>& services) const {
  std::vector<Text> values;
  values.reserve(services.size());
  for (const auto& service : services) {
    auto value = get(service);
    // The first failed read ends the batch, and the texts read so far are dropped.
    if (!value) return value.error();
    values.push_back(std::move(value).value());
  }
  return values;
}

platform::Result<void> AdKeychain::setItems(const std::vector<Item>& items) {
  platform::Result<void> result;
  for (const auto& [service, value] : items) {
    // A failed store does not stop the rest: every item is still tried, and the last failure is
    // what comes back.
    if (auto stored = set(service, value); !stored) result = stored;
  }
  return result;
}

}  // namespace gamehost
