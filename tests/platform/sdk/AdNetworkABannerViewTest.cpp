/*
 * Checks behaviour particular to network A's banner views: how a scripted failure reaches the
 * delegate, the order of calls when a tap opens and closes the ad's page, the weak hold on the
 * root view controller, and smart banner sizes for several screens. The fixture is AdNetworkTest
 * with NetworkA, so each delegate call lands in `calls` stamped with the manual main loop's time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdNetworkABannerView.h"
#include "platform/ui/Screen.h"
#include "tests/platform/sdk/AdNetworkTesting.h"

using platform::AdNetworkAAdSize;
using platform::AdNetworkAAnswer;
using platform::AdNetworkABannerView;
using platform::Size;
using testing_support::Calls;

namespace {

using AdNetworkABannerViewTest = testing_support::AdNetworkTest<testing_support::NetworkA>;

TEST_F(AdNetworkABannerViewTest, AFailedLoadHandsOnTheScriptedErrorAndShowsNothing) {
  // The error's domain, code and description are written by the recorder with spaces between them,
  // followed by the unit.
  script.setAnswer(AdNetworkAAnswer::failed({"network-a", 3, "no fill"}));
  auto view = load();
  // A tap before the answer and a tap after the failure both find no ad, so neither adds a call.
  view->tap();
  main.loop->advance(1);
  view->tap();
  EXPECT_EQ(calls, Calls{"0.5 failed network-a 3 no fill unit-1"}) << "no ad to click";
}

TEST_F(AdNetworkABannerViewTest, ATapOnAnAdThatLeavesTheApplicationSaysSoBetweenItsPageOpeningAndClosing) {
  script.setAnswer(AdNetworkAAnswer::receivedLeavingApplicationOnTap());
  // Each load takes the answer standing when it is made, so the two views get different answers.
  auto leaving = load("leaving");
  script.setAnswer(AdNetworkAAnswer::received());
  auto staying = load("staying");
  main.loop->advance(1);
  // Drops the two "received" lines from time 0.5, so only the taps' calls are compared.
  calls.clear();

  leaving->tap();
  staying->tap();
  // Both taps happen at time 1; only the leaving ad adds "will leave", and it comes between "will
  // present" and "did dismiss".
  EXPECT_EQ(calls, (Calls{"1 will present leaving", "1 will leave leaving", "1 did dismiss leaving",
                          "1 will present staying", "1 did dismiss staying"}));
}

TEST_F(AdNetworkABannerViewTest, HoldsItsRootViewControllerWeakly) {
  auto view = AdNetworkABannerView::create(AdNetworkAAdSize::smartBannerPortrait());
  auto controller = std::make_shared<platform::ViewControllerBase>();
  view->setRootViewController(controller);
  EXPECT_EQ(view->rootViewController(), controller);
  // Dropping the test's only strong reference destroys the controller, and the view then reports
  // none.
  controller.reset();
  EXPECT_EQ(view->rootViewController(), nullptr);
}

struct SizeCase {
  Size screen;
  Size portrait;
  Size landscape;
};

class AdNetworkAAdSizeTest : public ::testing::TestWithParam<SizeCase> {
 protected:
  // The screen is shared by every test, so its mode goes back to the default after each case.
  ~AdNetworkAAdSizeTest() override { platform::Screen::main().setMode(platform::Screen::kDefaultMode); }
};

TEST_P(AdNetworkAAdSizeTest, SmartBannersSpanTheScreenInTheirOrientationAndSizeTheirView) {
  // Sets the screen to the case's size at a scale of 2 before the sizes are asked for.
  platform::Screen::main().setMode({GetParam().screen, 2.0});
  EXPECT_EQ(AdNetworkAAdSize::smartBannerPortrait().size(), GetParam().portrait);
  EXPECT_EQ(AdNetworkAAdSize::smartBannerLandscape().size(), GetParam().landscape);
  const auto view = AdNetworkABannerView::create(AdNetworkAAdSize::smartBannerLandscape());
  // The view's bounds start at the origin and take the landscape banner's size.
  EXPECT_EQ(view->bounds(), platform::Rect({0, 0}, GetParam().landscape));
}

// Portrait banners span the shorter side of the screen and landscape ones the longer, whichever
// way the screen is turned, e.g. {568, 320} gives 320x50 and 568x32 as {320, 568} does.
INSTANTIATE_TEST_SUITE_P(Screens, AdNetworkAAdSizeTest,
                         ::testing::Values(SizeCase{{320, 568}, {320, 50}, {568, 32}},
                                           SizeCase{{568, 320}, {320, 50}, {568, 32}},
                                           SizeCase{{375, 667}, {375, 50}, {667, 32}}));

}  // namespace
