// The registered network adapters, as a banner container finds and starts them.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/TQAdView.h"
#include "ads/adapters/AdmobAdapter.h"
#include "ads/adapters/BaiduAdAdapter.h"
#include "ads/adapters/NetworkAdapters.h"
#include "platform/sdk/AdNetworkAScript.h"
#include "platform/sdk/AdNetworkBScript.h"
#include "tests/ads/InMemoryAdKeychain.h"
#include "tests/ads/RecordingAdViewDelegate.h"
#include "tests/ads/adapters/NetworkAdapterTesting.h"

namespace gamehost {

namespace {

using nlohmann::json;
using testing_support::caseName;
using testing_support::PrintTo;

// One row of the table: the info entry put into the service, the adapter kind the container is
// expected to pick, and the frame the container takes once the banner has arrived. The kind is
// compared with what kindOf returns, so it must spell the registry's kind name.
struct ChosenCase {
  const char* name;
  json entry;
  const char* kind;
  platform::Rect placed;  // on a 320 × 568 screen
};

// Maps the container's adapter back to a registry kind name by its concrete class. Any other
// class, and a null adapter (the cast of null gives null), yields "(other)", so a wrong choice
// shows as an unequal string rather than a crash.
std::string kindOf(const std::shared_ptr<TQAdAdapter>& adapter) {
  if (std::dynamic_pointer_cast<AdmobAdapter>(adapter)) return AdAdapterRegistry::kNetworkAAdapter;
  if (std::dynamic_pointer_cast<BaiduAdAdapter>(adapter)) return AdAdapterRegistry::kNetworkBAdapter;
  return "(other)";
}

class NetworkAdaptersTest : public testing::TestWithParam<ChosenCase> {
 protected:
  // Both network scripts are shared across the process, so they are reset before each case and
  // again after it. Registering the adapters here, before the test body runs, means the container
  // can find both kinds when it is made.
  NetworkAdaptersTest() {
    platform::AdNetworkAScript::shared().reset();
    platform::AdNetworkBScript::shared().reset();
    registerNetworkAdapters(*adapters, infoService);
  }
  ~NetworkAdaptersTest() override {
    platform::AdNetworkAScript::shared().reset();
    platform::AdNetworkBScript::shared().reset();
  }

  testing_support::ManualMainLoop main;
  std::shared_ptr<TQAdInfoService> infoService = std::make_shared<TQAdInfoService>();
  std::shared_ptr<AdAdapterRegistry> adapters = std::make_shared<AdAdapterRegistry>();
  std::shared_ptr<testing_support::InMemoryAdKeychain> keychain =
      std::make_shared<testing_support::InMemoryAdKeychain>();
  std::shared_ptr<testing_support::RecordingAdViewDelegate> delegate =
      std::make_shared<testing_support::RecordingAdViewDelegate>();
  std::shared_ptr<platform::ViewControllerBase> controller = std::make_shared<platform::ViewControllerBase>();
  // The 320 × 568 root view the container is added to; the expected frames are measured against
  // it.
  std::shared_ptr<platform::View> screen = std::make_shared<platform::View>(platform::Rect(0, 0, 320, 568));
};

TEST_P(NetworkAdaptersTest, TheChosenNetworksBannerArrivesHalfASecondLaterAndPlacesTheContainer) {
  // The entry goes in before the container is made, because the adapter is checked right after
  // initWithType and before any time passes.
  infoService->infos().push_back(TQAdInfo::initWithRemoteDictionary(GetParam().entry));
  const auto container = TQAdView::initWithType(TQAdView::kBannerType, TQAdView::kBottomCentre, controller,
                                                AdServices{infoService, keychain, adapters, nullptr, nullptr});
  screen->addSubview(container);
  container->setDelegate(delegate);
  EXPECT_EQ(kindOf(container->adAdapter()), GetParam().kind);

  // The banner arrives half a second after start. At 0.4 s the container is still hidden; another
  // 0.1 s shows it, with one subview and the reports "position" then "didLoad" in that order.
  main.loop->advance(0.4);
  EXPECT_TRUE(container->isHidden());
  main.loop->advance(0.1);
  EXPECT_FALSE(container->isHidden());
  // At the bottom centre, y is the screen height less the banner's height: 568 − 50 = 518 for
  // NetworkA and 568 − 48 = 520 for NetworkB, full width in both.
  EXPECT_EQ(container->frame(), GetParam().placed);
  EXPECT_EQ(container->subviews().size(), 1u);
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"position", "didLoad"}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NetworkAdaptersTest,
    testing::Values(
        ChosenCase{"NetworkA", json{{"type", 1}, {"pid", "a"}}, "AdmobAdapter", {0, 518, 320, 50}},
        ChosenCase{"NetworkB", json{{"type", 2}, {"pid", "y"}, {"appKey", "k"}}, "BaiduAdAdapter", {0, 520, 320, 48}}),
    caseName);

}  // namespace

}  // namespace gamehost
