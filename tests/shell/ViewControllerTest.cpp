/*
 * Tests a view controller that, when its view is first asked for, loads the address stored under
 * "localhostURL", hands itself to the ad mediation as root, and asks for a banner at its view.
 * Only after these steps does it observe banner change notifications. Each notification refits the
 * active web view. A banner view of height h scales the page vertically by (screen height − h) /
 * screen height; for example, 50 on a 568-point screen gives 518/568 and a frame 518 high. A zero
 * height, a null object, a non-view object or the noScaleForAdsTag Info.plist flag gives back the
 * full screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/TQAdManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/ViewController.h"
#include "tests/shell/GameScreenFixture.h"
#include "tests/support/RecordingAdMediation.h"

namespace gamehost {

using platform::AffineTransform;
using platform::Rect;

namespace {

class ViewControllerTest : public GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    // Stores an address so that loading the view has something to load.
    TQSettingRecode::set("localhostURL", "http://127.0.0.1:4321");
  }

  static void postBanner(std::shared_ptr<platform::Object> object) {
    platform::NotificationCenter::defaultCenter().post(TQAdManager::kBannerChangeNotification, std::move(object));
  }
  static std::shared_ptr<platform::View> banner(double height) {
    return std::make_shared<platform::View>(Rect(0, 0, 320, height));
  }

  // The frame comes out of a scale transform, so its edges are compared within a small tolerance
  // rather than exactly.
  static void expectLayout(const platform::View& web, double scale, const Rect& frame) {
    EXPECT_EQ(web.transform(), AffineTransform::makeScale(1.0, scale));
    const Rect actual = web.frame();
    EXPECT_NEAR(actual.origin.x, frame.origin.x, 1e-9) << actual;
    EXPECT_NEAR(actual.origin.y, frame.origin.y, 1e-9) << actual;
    EXPECT_NEAR(actual.size.width, frame.size.width, 1e-9) << actual;
    EXPECT_NEAR(actual.size.height, frame.size.height, 1e-9) << actual;
  }
};

}  // namespace

TEST_F(ViewControllerTest, ViewDidLoadLoadsThePageThenAsksForTheBannerThenObserves) {
  std::vector<std::string> calls;
  // The engine factory records loads into the same list as the ad calls, so the order across the
  // two is visible.
  platform::WebEngineFactory::setMaker([&](platform::WebEngineOptions options) {
    auto engine = std::make_unique<platform::HeadlessWebEngine>(std::move(options));
    engine->onLoad = [&](const platform::URL& url) { calls.push_back("load " + url.absoluteString()); };
    return engine;
  });
  std::shared_ptr<ViewController> controller;
  auto ads = std::make_shared<testing_support::RecordingAdMediation>();
  ads->onCall = [&](const std::string& call) {
    if (call == "setRootViewController") {
      calls.push_back("root");
      EXPECT_EQ(ads->root.lock(), controller);
    } else if (call == "showAdsBannerAtView") {
      calls.push_back("banner");
      EXPECT_EQ(ads->bannerView.lock(), controller->view());
      // Not observed yet: a placement reported from inside the banner request changes nothing.
      postBanner(banner(50));
    }
  };
  controller = std::make_shared<ViewController>(ads);
  EXPECT_TRUE(calls.empty()) << "nothing happens before the view is needed";

  const auto view = controller->view();
  // The order is load, then set the root, then request the banner; construction alone did none of
  // these.
  EXPECT_EQ(calls, (std::vector<std::string>{"load http://127.0.0.1:4321", "root", "banner"}));
  EXPECT_EQ(view->frame(), Rect(0, 0, 320, 568));
  expectLayout(*view->autoWebView(), 1.0, Rect(0, 0, 320, 568));

  postBanner(banner(50));
  // Once observing, a 50-high banner on the 568-high screen leaves 518 points: scale 518/568.
  expectLayout(*view->autoWebView(), 518.0 / 568.0, Rect(0, 0, 320, 518));
  // The view is made once and cached, so viewDidLoad does not run again.
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(calls.size(), 3u) << "viewDidLoad ran once";
}

TEST_F(ViewControllerTest, HandsItselfToTheAdManagerAndHidesTheStatusBar) {
  // Built without a mediation, the controller registers with the shared TQAdManager once its view
  // loads.
  auto controller = std::make_shared<ViewController>();
  EXPECT_TRUE(controller->prefersStatusBarHidden());
  EXPECT_FALSE(controller->hasInit());
  (void)controller->view();
  EXPECT_EQ(TQAdManager::shareController()->rootViewController(), controller);
}

TEST_F(ViewControllerTest, WithoutAStoredAddressNothingIsLoaded) {
  // A fresh home has no stored settings, so reloading them clears "localhostURL" and the web view
  // stays empty.
  ASSERT_TRUE(platform::Sandbox::setHome(home_ / "fresh"));
  TQSettingRecode::load();
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  EXPECT_TRUE(headless(*controller->view()->autoWebView()).loads().empty());
}

TEST_F(ViewControllerTest, BannerSqueezesThePageIntoTheSpaceAboveIt) {
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  const auto web = controller->view()->autoWebView();
  const auto container = banner(50);

  postBanner(container);
  expectLayout(*web, 518.0 / 568.0, Rect(0, 0, 320, 518));
  EXPECT_NEAR(web->bounds().size.height, 568, 1e-9) << "the page keeps the full screen's height, squeezed";

  // Posting the same banner again sets the same layout rather than compounding it; it does not
  // become (518/568)².
  postBanner(container);
  expectLayout(*web, 518.0 / 568.0, Rect(0, 0, 320, 518));
}

TEST_F(ViewControllerTest, NoBannerHeightGivesTheFullScreen) {
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  const auto web = controller->view()->autoWebView();
  struct NotAView : platform::Object {};
  const std::vector<std::shared_ptr<platform::Object>> objects = {banner(0), nullptr, std::make_shared<NotAView>()};
  for (const auto& object : objects) {
    // Each case first places a 50-high banner, so every object is seen resetting a squeezed page
    // to the full screen.
    postBanner(banner(50));
    postBanner(object);
    expectLayout(*web, 1.0, Rect(0, 0, 320, 568));
  }
}

// The ad mediation's banner container is a view with delegate interfaces before its view base.
TEST_F(ViewControllerTest, BannerWhoseViewBaseIsNotItsFirstBaseIsReadAsAView) {
  // The virtual destructor and the field give Delegate a size, so the View part of Container does
  // not start at the object's own address.
  struct Delegate {
    virtual ~Delegate() = default;
    int state = 1;
  };
  struct Container : Delegate, platform::View {
    Container() : platform::View(Rect(0, 0, 320, 50)) {}
  };
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  const auto web = controller->view()->autoWebView();
  postBanner(std::make_shared<Container>());
  expectLayout(*web, 518.0 / 568.0, Rect(0, 0, 320, 518));
}

TEST_F(ViewControllerTest, NoScaleForAdsTagReadAfreshAtEveryPlacement) {
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  const auto web = controller->view()->autoWebView();

  // The flag is read from Info.plist at each placement: true keeps the full screen, and false then
  // scales as usual.
  writeInfoPlist("<key>noScaleForAdsTag</key><true/>");
  postBanner(banner(50));
  expectLayout(*web, 1.0, Rect(0, 0, 320, 568));

  writeInfoPlist("<key>noScaleForAdsTag</key><false/>");
  postBanner(banner(50));
  expectLayout(*web, 518.0 / 568.0, Rect(0, 0, 320, 518));
}

TEST_F(ViewControllerTest, ScreenSizeIsReadWhenTheBannerIsPlaced) {
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  const auto web = controller->view()->autoWebView();
  // In a 568×320 mode, a 32-high banner leaves 288 of 320 points, so the frame is 568 wide and the
  // scale is 288/320.
  platform::Screen::main().setMode({{568, 320}, 2});
  postBanner(banner(32));
  expectLayout(*web, 288.0 / 320.0, Rect(0, 0, 568, 288));
}

TEST_F(ViewControllerTest, OlderWebViewIsFittedTheSameWay) {
  // Version 7.1.2 selects the older web view, which still loads once and is fitted with the same
  // scale.
  platform::Device::current().setSystemVersion("7.1.2");
  auto controller = std::make_shared<ViewController>(std::make_shared<testing_support::RecordingAdMediation>());
  const auto view = controller->view();
  ASSERT_NE(dynamic_cast<platform::LegacyWebView*>(view->autoWebView().get()), nullptr);
  EXPECT_EQ(headless(*view->autoWebView()).loads().size(), 1u);
  postBanner(banner(50));
  expectLayout(*view->autoWebView(), 518.0 / 568.0, Rect(0, 0, 320, 518));
}

}  // namespace gamehost
