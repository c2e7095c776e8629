#pragma once
#include <atomic>
#include <map>
#include <string>

#include "ads/AdKeychain.h"

namespace testing_support {

// Keychain items in a map; stores can be made to fail, as a locked keychain's do.
class InMemoryAdKeychain : public gamehost::AdKeychain {
 public:
  std::map<std::string, std::string> items;
  bool failStores = false;
  // Round trips to the keychain: one per call, whether it reads or stores one item or many.
  mutable std::atomic<int> calls = 0;

  [[nodiscard]] std::optional<std::string> get(const std::string& service) const override {
    ++calls;
    return find(service);
  }
  platform::Result<void> set(const std::string& service, const std::string& value) override {
    return setItems({{service, value}});
  }
  [[nodiscard]] std::vector<std::optional<std::string>> getItems(const std::vector<std::string>& services) const override {
    ++calls;
    std::vector<std::optional<std::string>> values;
    for (const auto& service : services) values.push_back(find(service));
    return values;
  }
  platform::Result<void> setItems(const std::vector<Item>& stored) override {
    ++calls;
    if (failStores) return platform::Error{"keychain", -25308, "interaction not allowed"};
    for (const auto& [service, value] : stored) items[service] = value;
    return {};
  }
  // The item's text, "" when missing; not counted as a call.
  [[nodiscard]] std::string operator[](const std::string& service) const { return find(service).value_or(""); }

 private:
  [[nodiscard]] std::optional<std::string> find(const std::string& service) const {
    const auto found = items.find(service);
    if (found == items.end()) return std::nullopt;
    return found->second;
  }
};

}  // namespace testing_support
