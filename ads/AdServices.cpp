#include "ads/AdServices.h"

#include "ads/PlatformAdKeychain.h"
#include "platform/foundation/Bundle.h"

namespace gamehost {

AdServices AdServices::standard() {
  static const auto keychain =
      std::make_shared<PlatformAdKeychain>(platform::Bundle::main()->infoString("CFBundleIdentifier").value_or(""));
  static const auto makerServer = MakerServer::standard();
  return AdServices{TQAdInfoService::shareInfoService(), keychain, AdAdapterRegistry::standard(), makerServer,
                    platform::Bundle::main()};
}

}  // namespace gamehost
