/*
 * Prepares the process before launch: points the sandbox at the home, loads the settings, installs
 * the ad services and sets the device and status-bar orientations from the screen's shape. The
 * services bundle one info list, keychain, adapter registry and maker server, and the house
 * adapter's maker shares that keychain and server.
 */
#include "app/Startup.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/MakerServer.h"
#include "ads/PlatformAdKeychain.h"
#include "ads/TQAdInfoService.h"
#include "ads/TQAdManager.h"
#include "ads/TQMyAdAdapter.h"
#include "ads/adapters/NetworkAdapters.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

namespace gamehost {

bool Startup::prepare(const std::filesystem::path& home, std::shared_ptr<const MakerServer> makerServer) {
  // A home that cannot be set stops here, before settings or ads are touched.
  if (!platform::Sandbox::setHome(home)) return false;
  TQSettingRecode::load();
  // Before the launch, whose first class operation makes the ad manager with these services.
  TQAdManager::install(adServices(std::move(makerServer)));
  orientFromScreen();
  return true;
}

AdServices Startup::adServices(std::shared_ptr<const MakerServer> makerServer) {
  const auto bundle = platform::Bundle::main();
  const auto infoService = TQAdInfoService::shareInfoService();
  // A bundle without an identifier gives the keychain an empty name.
  auto keychain = std::make_shared<PlatformAdKeychain>(bundle->infoString("CFBundleIdentifier").value_or(""));
  auto adapters = std::make_shared<AdAdapterRegistry>();
  // The house maker and the returned services hold this same keychain and server.
  adapters->add(AdAdapterRegistry::kHouseAdapter, TQMyAdAdapter::maker(keychain, makerServer));
  registerNetworkAdapters(*adapters, infoService);
  return AdServices{infoService, std::move(keychain), std::move(adapters), std::move(makerServer), bundle};
}

void Startup::orientFromScreen() {
  const platform::Size screen = platform::Screen::main().bounds().size;
  // A square screen counts as portrait.
  const bool landscape = screen.width > screen.height;
  // The device turned to its left shows the interface turned to its right, as on the mobile platform.
  platform::Device::current().setOrientation(landscape ? platform::DeviceOrientation::LandscapeLeft
                                                       : platform::DeviceOrientation::Portrait);
  // AdmobAdapter reads this status-bar orientation to choose between its portrait and landscape
  // banner sizes.
  platform::Application::shared().setStatusBarOrientation(landscape ? platform::InterfaceOrientation::LandscapeRight
                                                                    : platform::InterfaceOrientation::Portrait);
}

}  // namespace gamehost
