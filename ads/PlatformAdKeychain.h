#pragma once
#include <string>

#include "ads/AdKeychain.h"

namespace gamehost {

// The ad mediation's items in the platform keychain, under one account: the bundle identifier.
class PlatformAdKeychain final : public AdKeychain {
 public:
  explicit PlatformAdKeychain(std::string account) : account_(std::move(account)) {}

  [[nodiscard]] platform::Result<Text> get(const std::string& service) const override;
  platform::Result<void> set(const std::string& service, const std::string& value) override;
  [[nodiscard]] platform::Result<std::vector<Text>> getItems(const std::vector<std::string>& services) const override;
  platform::Result<void> setItems(const std::vector<Item>& items) override;

  [[nodiscard]] const std::string& account() const { return account_; }

 private:
  std::string account_;
};

}  // namespace gamehost
