#pragma once
#include <optional>
#include <string>

#include "platform/foundation/Result.h"

namespace gamehost {

// The keychain items of the ad mediation: texts by item name ("adShowCount_1", ...), all under the
// application's own account. A missing item and a failed read both read as none; no item is deleted.
class AdKeychain {
 public:
  virtual ~AdKeychain() = default;
  [[nodiscard]] virtual std::optional<std::string> get(const std::string& service) const = 0;
  // Stores the text, replacing what the item held.
  virtual platform::Result<void> set(const std::string& service, const std::string& value) = 0;
};

}  // namespace gamehost
