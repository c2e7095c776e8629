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
// configuration. A test hands in its own.
struct AdServices {
  std::shared_ptr<TQAdInfoService> infoService;
  std::shared_ptr<AdKeychain> keychain;
  std::shared_ptr<const AdAdapterRegistry> adapters;
  std::shared_ptr<const MakerServer> makerServer;
  std::shared_ptr<const platform::Bundle> bundle;

  // The process's list, the keychain under the bundle identifier, the registered kinds, the
  // deployment's server (or the one handed in) and the main bundle.
  [[nodiscard]] static AdServices standard();
  // The maker's server of every later `standard()`, for a test that runs the launch in process against
  // a stand-in; null goes back to the deployment's.
  static void setStandardMakerServer(std::shared_ptr<const MakerServer> server);
};

}  // namespace gamehost
