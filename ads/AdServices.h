#pragma once
#include <memory>

#include "ads/AdAdapterRegistry.h"
#include "ads/AdKeychain.h"
#include "ads/MakerServer.h"
#include "ads/TQAdInfoService.h"
#include "platform/foundation/Bundle.h"

namespace gamehost {

// What banner containers and the ad manager are handed when they are made: the list of ad network
// entries they choose from, the keychain items that hold show counts, windows and the maker's cached
// answers, the adapter kinds they may make, the maker's server and the bundle with the default ad
// configuration. The program builds them once at start-up and installs them for the ad manager
// (TQAdManager::install), which hands them to every container; a test hands in its own.
struct AdServices {
  std::shared_ptr<TQAdInfoService> infoService;
  std::shared_ptr<AdKeychain> keychain;
  // Its makers hold what their adapters need, never these services: the registry is one of them.
  std::shared_ptr<const AdAdapterRegistry> adapters;
  std::shared_ptr<const MakerServer> makerServer;
  std::shared_ptr<const platform::Bundle> bundle;
};

}  // namespace gamehost
