#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Result.h"

namespace gamehost {

// The keychain items of the ad mediation: texts by item name ("adShowCount_1", ...), all under the
// application's own account. A read answers none for a missing item and an error when the keychain
// could not be read: a caller stores nothing on such a read, as what it would store goes over values
// it has not seen. No item is deleted.
class AdKeychain {
 public:
  // An item's name and its text.
  using Item = std::pair<std::string, std::string>;
  using Text = std::optional<std::string>;

  virtual ~AdKeychain() = default;
  [[nodiscard]] virtual platform::Result<Text> get(const std::string& service) const = 0;
  // Stores the text, replacing what the item held.
  virtual platform::Result<void> set(const std::string& service, const std::string& value) = 0;

  // The texts of the items, in their order, read in one go where the keychain can; an error when any
  // could not be read.
  [[nodiscard]] virtual platform::Result<std::vector<Text>> getItems(const std::vector<std::string>& services) const;
  // Stores the texts together: where the keychain can, all of them or none.
  virtual platform::Result<void> setItems(const std::vector<Item>& items);
};

}  // namespace gamehost
