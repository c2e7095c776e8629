#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Result.h"

namespace gamehost {

// The keychain items of the ad mediation: texts by item name ("adShowCount_1", ...), all under the
// application's own account. A missing item and a failed read both read as none; no item is deleted.
class AdKeychain {
 public:
  // An item's name and its text.
  using Item = std::pair<std::string, std::string>;

  virtual ~AdKeychain() = default;
  [[nodiscard]] virtual std::optional<std::string> get(const std::string& service) const = 0;
  // Stores the text, replacing what the item held.
  virtual platform::Result<void> set(const std::string& service, const std::string& value) = 0;

  // The texts of the items, in their order, read in one go where the keychain can.
  [[nodiscard]] virtual std::vector<std::optional<std::string>> getItems(const std::vector<std::string>& services) const;
  // Stores the texts together: where the keychain can, all of them or none.
  virtual platform::Result<void> setItems(const std::vector<Item>& items);
};

}  // namespace gamehost
