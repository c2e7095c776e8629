/*
 * Builds the standard services from process-wide objects made once each. The maker server is
 * checked on every call: a server handed in through setStandardMakerServer is used when there is
 * one, and the deployment's own server otherwise.
 */
#include "ads/AdServices.h"

#include <mutex>

#include "ads/PlatformAdKeychain.h"
#include "platform/foundation/Bundle.h"

namespace gamehost {

namespace {

std::mutex handedInLock;
// Never destroyed: containers of the running program may ask for the services during exit.
auto* const handedInServer = new std::shared_ptr<const MakerServer>();

std::shared_ptr<const MakerServer> standardMakerServer() {
  {
    std::lock_guard guard(handedInLock);
    // A handed-in server wins even after the deployment server has been made.
    if (*handedInServer) return *handedInServer;
  }
  static const auto deploymentServer = MakerServer::standard();
  return deploymentServer;
}

}  // namespace

AdServices AdServices::standard() {
  // Made on the first call with the main bundle's identifier, or an empty text when the bundle has
  // none, and shared by every later call.
  static const auto keychain =
      std::make_shared<PlatformAdKeychain>(platform::Bundle::main()->infoString("CFBundleIdentifier").value_or(""));
  return AdServices{TQAdInfoService::shareInfoService(), keychain, AdAdapterRegistry::standard(),
                    standardMakerServer(), platform::Bundle::main()};
}

void AdServices::setStandardMakerServer(std::shared_ptr<const MakerServer> server) {
  // The same lock as the read, so a server handed in on another thread is seen whole.
  std::lock_guard guard(handedInLock);
  *handedInServer = std::move(server);
}

}  // namespace gamehost
