#pragma once
#include <map>
#include <string>

#include "ads/AdKeychain.h"

namespace testing_support {

// Keychain items in a map; stores can be made to fail, as a locked keychain's do.
class InMemoryAdKeychain : public gamehost::AdKeychain {
 public:
  std::map<std::string, std::string> items;
  bool failStores = false;

  [[nodiscard]] std::optional<std::string> get(const std::string& service) const override {
    const auto found = items.find(service);
    if (found == items.end()) return std::nullopt;
    return found->second;
  }
  platform::Result<void> set(const std::string& service, const std::string& value) override {
    if (failStores) return platform::Error{"keychain", -25308, "interaction not allowed"};
    items[service] = value;
    return {};
  }
  // The item's text, "" when missing.
  [[nodiscard]] std::string operator[](const std::string& service) const { return get(service).value_or(""); }
};

}  // namespace testing_support
