#pragma once
#include <memory>

#include "ads/AdAdapterRegistry.h"
#include "ads/AdKeychain.h"
#include "ads/TQAdInfoService.h"

namespace gamehost {

// What banner containers and the ad manager are handed when they are made: the list of ad network
// entries they choose from, the keychain items that hold show counts and windows, and the adapter
// kinds they may make. A test hands in a list, a keychain and kinds of its own.
struct AdServices {
  std::shared_ptr<TQAdInfoService> infoService;
  std::shared_ptr<AdKeychain> keychain;
  std::shared_ptr<const AdAdapterRegistry> adapters;

  // The process's list, the keychain under the bundle identifier and the registered kinds.
  [[nodiscard]] static AdServices standard();
};

}  // namespace gamehost
