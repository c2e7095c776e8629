// The start-up order that the program follows before its launch, and what it leaves in place.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ads/AdAdapterRegistry.h"
#include "ads/MakerServer.h"
#include "ads/PlatformAdKeychain.h"
#include "ads/TQAdInfoService.h"
#include "ads/TQMyAdAdapter.h"
#include "ads/adapters/AdmobAdapter.h"
#include "ads/adapters/BaiduAdAdapter.h"
#include "app/Startup.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/sdk/AdNetworkAScript.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TempDir.h"

namespace gamehost {

namespace {

using platform::DeviceOrientation;
using platform::InterfaceOrientation;

// The bundle identifier written into the test bundle's Info.plist; it is expected later as the
// keychain's account.
constexpr const char* kIdentifier = "com.example.startup";

class StartupTest : public testing::Test {
 protected:
  // Writes a minimal Info.plist into a temporary bundle and makes that bundle the main one, so
  // start-up reads kIdentifier from it.
  StartupTest() {
    testing_support::writeFile(bundle / "Info.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                                  "<key>CFBundleIdentifier</key><string>") +
                                                          kIdentifier + "</string></dict></plist>");
    platform::Bundle::setMainPath(bundle.path());
  }
  // The screen mode, device orientation, status-bar orientation and NetworkA script are
  // process-wide. They are put back to portrait on the default screen so the next test does not
  // inherit a shape.
  ~StartupTest() override {
    platform::Screen::main().setMode(platform::Screen::kDefaultMode);
    platform::Device::current().setOrientation(DeviceOrientation::Portrait);
    platform::Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    platform::AdNetworkAScript::shared().reset();
  }

  testing_support::ManualMainLoop main;
  testing_support::TempDir bundle;
  testing_support::TempDir home;
  testing_support::RefusingPort noServer;
  // The server handed to start-up uses noServer's URL and the test identifier.
  std::shared_ptr<const MakerServer> server = std::make_shared<MakerServer>(noServer.url(""), kIdentifier);
};

// A screen size in points, the two orientations start-up is expected to set for it, and the
// NetworkA banner size that should follow.
struct ShapeCase {
  const char* name;
  platform::Size screen;
  DeviceOrientation device;
  InterfaceOrientation statusBar;
  double networkABannerWidth, networkABannerHeight;

  friend void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }
};

class StartupShapeTest : public StartupTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(StartupShapeTest, TheScreensShapeSetsTheOrientationThatNetworkAsBannerFollows) {
  const auto& shape = GetParam();
  // The scale stays at 2 in every case; only the shape varies.
  platform::Screen::main().setMode({shape.screen, 2.0});
  // The opposite of what is expected, so that a start-up that sets nothing shows.
  platform::Device::current().setOrientation(
      shape.device == DeviceOrientation::Portrait ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
  platform::Application::shared().setStatusBarOrientation(shape.statusBar == InterfaceOrientation::Portrait
                                                              ? InterfaceOrientation::LandscapeRight
                                                              : InterfaceOrientation::Portrait);

  // A screen wider than tall gives LandscapeLeft and a LandscapeRight status bar. Tall and square
  // screens give Portrait for both.
  ASSERT_TRUE(Startup::prepare(home.path(), server));
  EXPECT_EQ(platform::Device::current().orientation(), shape.device);
  EXPECT_EQ(platform::Application::shared().statusBarOrientation(), shape.statusBar);

  // The adapter is made from the registry that adServices returns, after prepare, so it sees the
  // orientation start-up set.
  const auto adapter = std::dynamic_pointer_cast<AdmobAdapter>(
      Startup::adServices(server).adapters->make(AdAdapterRegistry::kNetworkAAdapter));
  ASSERT_NE(adapter, nullptr);
  // Portrait 320 × 568 gives a 320 × 50 banner, landscape gives 568 × 32, and square gives 568 ×
  // 50: full width in every case, with the height following the orientation.
  adapter->loadBanner();
  EXPECT_EQ(adapter->bannerView()->bounds().size,
            (platform::Size{shape.networkABannerWidth, shape.networkABannerHeight}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartupShapeTest,
    testing::Values(
        ShapeCase{"Portrait", {320, 568}, DeviceOrientation::Portrait, InterfaceOrientation::Portrait, 320, 50},
        ShapeCase{
            "Landscape", {568, 320}, DeviceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight, 568, 32},
        ShapeCase{"Square", {568, 568}, DeviceOrientation::Portrait, InterfaceOrientation::Portrait, 568, 50}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// After prepare, the settings table in the home is writable: a value set reads back. A home path
// that is a plain file makes prepare fail.
TEST_F(StartupTest, PreparesTheHomeAndItsSettingsTable) {
  ASSERT_TRUE(Startup::prepare(home.path(), server));
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:1");
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:1");

  testing_support::writeFile(home / "file", "");
  EXPECT_FALSE(Startup::prepare(home / "file", server)) << "a file cannot be the home";
}

// The services hold the shared info service, the server passed in, the main bundle, and a
// PlatformAdKeychain whose account is the bundle identifier.
TEST_F(StartupTest, TheAdServicesHoldEveryKindTheKeychainOfTheBundleAndTheServerHandedIn) {
  auto services = Startup::adServices(server);
  EXPECT_EQ(services.infoService, TQAdInfoService::shareInfoService());
  EXPECT_EQ(services.makerServer, server);
  EXPECT_EQ(services.bundle, platform::Bundle::main());
  const auto keychain = std::dynamic_pointer_cast<PlatformAdKeychain>(services.keychain);
  ASSERT_NE(keychain, nullptr);
  EXPECT_EQ(keychain->account(), kIdentifier);

  const auto& kinds = *services.adapters;
  // Each of the three kind names makes an adapter of its own class.
  EXPECT_NE(std::dynamic_pointer_cast<TQMyAdAdapter>(kinds.make(AdAdapterRegistry::kHouseAdapter)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<AdmobAdapter>(kinds.make(AdAdapterRegistry::kNetworkAAdapter)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<BaiduAdAdapter>(kinds.make(AdAdapterRegistry::kNetworkBAdapter)), nullptr);

  // The makers hold what their adapters need, not the services: nothing keeps the registry alive.
  const std::weak_ptr<const AdAdapterRegistry> registry = services.adapters;
  // Once the services are cleared, nothing else holds the registry, so the weak pointer expires.
  services = AdServices{};
  EXPECT_TRUE(registry.expired());
}

}  // namespace

}  // namespace gamehost
