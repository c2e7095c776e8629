#pragma once
#include <atomic>
#include <map>
#include <set>
#include <string>

#include "ads/AdKeychain.h"

namespace testing_support {

// Keychain items in a map; stores can be made to fail, as a locked keychain's do, and so can reads of
// chosen items.
class InMemoryAdKeychain : public gamehost::AdKeychain {
 public:
  std::map<std::string, std::string> items;
  bool failStores = false;
  // Items whose reads fail, and every read that takes one of them along.
  std::set<std::string> unreadable;
  // Round trips to the keychain: one per call, whether it reads or stores one item or many.
  mutable std::atomic<int> calls = 0;

  [[nodiscard]] platform::Result<Text> get(const std::string& service) const override {
    auto values = getItems({service});
    if (!values) return values.error();
    return values.value().front();
  }
  platform::Result<void> set(const std::string& service, const std::string& value) override {
    return setItems({{service, value}});
  }
  [[nodiscard]] platform::Result<std::vector<Text>> getItems(const std::vector<std::string>& services) const override {
    ++calls;
    std::vector<Text> values;
    for (const auto& service : services) {
      if (unreadable.count(service) != 0) return lockedError();
      values.push_back(find(service));
    }
    return values;
  }
  platform::Result<void> setItems(const std::vector<Item>& stored) override {
    ++calls;
    if (failStores) return lockedError();
    for (const auto& [service, value] : stored) items[service] = value;
    return {};
  }
  // The item's text, "" when missing; not counted as a call.
  [[nodiscard]] std::string operator[](const std::string& service) const { return find(service).value_or(""); }
  [[nodiscard]] bool has(const std::string& service) const { return items.count(service) != 0; }

 private:
  [[nodiscard]] static platform::Error lockedError() { return {"keychain", -25308, "interaction not allowed"}; }
  [[nodiscard]] Text find(const std::string& service) const {
    const auto found = items.find(service);
    if (found == items.end()) return std::nullopt;
    return found->second;
  }
};

}  // namespace testing_support
