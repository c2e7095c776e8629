/*
 * Checks AdmobAdapter against a scripted network-A SDK through the NetworkAdapterTest harness,
 * reading the recorder's "<time> <report>" lines. The cases cover the ad unit chosen from the ad
 * entries and the banner size chosen by the status bar. Each load makes a fresh banner view and
 * request while older views still report. Further cases cover an adapter released while a watchdog
 * is pending and taps counted as clicks. A watchdog reloads a silent network every 10 seconds
 * until a callback arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Deployment.h"
#include "ads/adapters/AdmobAdapter.h"
#include "platform/sdk/AdNetworkAScript.h"
#include "platform/ui/Application.h"
#include "tests/ads/adapters/NetworkAdapterTesting.h"

namespace gamehost {

namespace {

using nlohmann::json;
using platform::AdNetworkAAnswer;
using platform::InterfaceOrientation;
using Reports = std::vector<std::string>;
using testing_support::caseName;
using testing_support::PrintTo;

// Its domain and code appear in reports as "failed network-a 3".
const platform::Error kNoFill{"network-a", 3, "no fill"};

class AdmobAdapterTest : public testing_support::NetworkAdapterTest<AdmobAdapter, platform::AdNetworkAScript> {
 protected:
  // The status bar orientation is shared application state, so each test ends back in portrait.
  ~AdmobAdapterTest() override {
    platform::Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
  }
};

struct AdUnitCase {
  const char* name;
  std::vector<json> entries;
  std::string adUnit;
};

class AdmobAdUnitTest : public AdmobAdapterTest, public testing::WithParamInterface<AdUnitCase> {};

// Only type 1 entries count, and the last one decides. Its non-empty pid is the ad unit, while an
// empty or missing pid falls back to deployment::kAdUnitId even when an earlier entry had one. A
// refresh keeps the same unit.
TEST_P(AdmobAdUnitTest, TheLastNetworkAEntryNamesTheAdUnitElseTheDefaultUnit) {
  addEntries(GetParam().entries);
  const auto adapter = startAdapter();
  EXPECT_EQ(adapter->bannerView()->adUnitID(), GetParam().adUnit);
  adapter->refreshBanner();
  EXPECT_EQ(adapter->bannerView()->adUnitID(), GetParam().adUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AdmobAdUnitTest,
    testing::Values(AdUnitCase{"TheLastOfSeveral",
                               {json{{"type", 1}, {"pid", "a"}}, json{{"type", 2}, {"pid", "x"}},
                                json{{"type", 1}, {"pid", "b"}}},
                               "b"},
                    AdUnitCase{"AnEmptyPid", {json{{"type", 1}, {"pid", ""}}}, deployment::kAdUnitId},
                    AdUnitCase{"NoPid", {json{{"type", 1}}}, deployment::kAdUnitId},
                    AdUnitCase{"AnEmptyLastPidHidesAnEarlierOne",
                               {json{{"type", 1}, {"pid", "a"}}, json{{"type", 1}, {"pid", ""}}},
                               deployment::kAdUnitId},
                    AdUnitCase{"OnlyNetworkB", {json{{"type", 2}, {"pid", "x"}}}, deployment::kAdUnitId},
                    AdUnitCase{"AnEmptyList", {}, deployment::kAdUnitId}),
    caseName);

struct SizeCase {
  const char* name;
  InterfaceOrientation statusBar;
  platform::Size banner;  // on the default 320 × 568 screen
};

class AdmobBannerSizeTest : public AdmobAdapterTest, public testing::WithParamInterface<SizeCase> {};

// Both portrait orientations give 320 × 50. Both landscapes and Unknown give the 568-wide, 32-high
// banner, so Unknown is handled as landscape.
TEST_P(AdmobBannerSizeTest, TheStatusBarChoosesThePortraitOrTheLandscapeBanner) {
  platform::Application::shared().setStatusBarOrientation(GetParam().statusBar);
  const auto adapter = startAdapter();
  EXPECT_EQ(adapter->bannerView()->bounds().size, GetParam().banner);
}

INSTANTIATE_TEST_SUITE_P(StatusBar, AdmobBannerSizeTest,
                         testing::Values(SizeCase{"Portrait", InterfaceOrientation::Portrait, {320, 50}},
                                         SizeCase{"UpsideDown", InterfaceOrientation::PortraitUpsideDown, {320, 50}},
                                         SizeCase{"LandscapeLeft", InterfaceOrientation::LandscapeLeft, {568, 32}},
                                         SizeCase{"LandscapeRight", InterfaceOrientation::LandscapeRight, {568, 32}},
                                         SizeCase{"Unknown", InterfaceOrientation::Unknown, {568, 32}}),
                         caseName);

TEST_F(AdmobAdapterTest, EachLoadMakesANewRequestAndBannerViewAndEarlierViewsStillReport) {
  const auto adapter = startAdapter();
  const auto first = adapter->bannerView();
  const auto firstRequest = adapter->request();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(firstRequest, nullptr);
  EXPECT_EQ(first->delegate(), adapter);
  EXPECT_EQ(first->rootViewController(), controller);
  // The default answer arrives half a second after a load, giving "0.5 received".
  main.loop->advance(0.5);
  const auto shown = std::make_shared<platform::View>();
  // Putting the first view in a shown container lets the test see that a refresh does not remove
  // it.
  shown->addSubview(first);

  // Only the next load fails; it answers 0.5 s after the refresh, at 1.
  script.queueAnswer(AdNetworkAAnswer::failed(kNoFill));
  adapter->refreshBanner();
  const auto second = adapter->bannerView();
  EXPECT_NE(second, first);
  EXPECT_NE(adapter->request(), firstRequest);
  EXPECT_EQ(first->superview(), shown) << "an earlier banner view stays where it is";
  EXPECT_EQ(first->delegate(), adapter);
  main.loop->advance(0.5);

  // The first view gets its own new ad 1 s later, at 2, and still reports through the adapter.
  script.answerAfter(first, 1.0, AdNetworkAAnswer::received());  // a new ad of the first view's own
  main.loop->advance(1.0);
  EXPECT_EQ(recorder->reports, (Reports{"0.5 received", "1 failed network-a 3", "2 received"}));
  // Each report carries the view that raised it: first, second, then first again.
  EXPECT_EQ(recorder->views, (std::vector<std::shared_ptr<platform::View>>{first, second, first}));
}

TEST_F(AdmobAdapterTest, AnAdapterLetGoWhileTheNetworkIsSilentLoadsNoMore) {
  script.setAnswer(AdNetworkAAnswer::silent());
  auto adapter = startAdapter();
  const std::weak_ptr<AdmobAdapter> watch = adapter;
  // At 5 s the first load is still unanswered, and the 10-second watchdog has not fired yet.
  main.loop->advance(5);
  adapter.reset();  // the container is gone
  main.loop->advance(60);
  // A watchdog that held the adapter would have loaded again at 10 s.
  EXPECT_EQ(script.loadCount(), 1) << "a pending watchdog must not keep loading for a released adapter";
  EXPECT_TRUE(watch.expired());
}

struct TapCase {
  const char* name;
  AdNetworkAAnswer answer;
  Reports reports;
};

class AdmobTapTest : public AdmobAdapterTest, public testing::WithParamInterface<TapCase> {};

TEST_P(AdmobTapTest, OpeningTheAdsPageAndLeavingTheApplicationAreEachAClick) {
  script.setAnswer(GetParam().answer);
  const auto adapter = startAdapter();
  main.loop->advance(0.5);
  // The tap comes after the ad is received at 0.5.
  adapter->bannerView()->tap();
  EXPECT_EQ(recorder->reports, GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdmobTapTest,
    testing::Values(TapCase{"PageOnly", AdNetworkAAnswer::received(), {"0.5 received", "0.5 clicked"}},
                    TapCase{"PageThenLeaving",
                            AdNetworkAAnswer::receivedLeavingApplicationOnTap(),
                            {"0.5 received", "0.5 clicked", "0.5 clicked"}}),
    caseName);

// Delegate callbacks that the test calls on the adapter itself, in place of the network answering.
enum class Callback { Received, Failed, WillPresent, WillLeave };

// loads lists the main-loop times at which loads are expected up to until; reports lists the
// recorder's lines.
struct WatchdogCase {
  const char* name;
  std::vector<std::pair<double, Callback>> callbacks;  // each from the latest banner view, at its time
  double until;
  std::vector<double> loads;
  Reports reports;
};

class AdmobWatchdogTest : public AdmobAdapterTest, public testing::WithParamInterface<WatchdogCase> {
 protected:
  // Each callback is raised for the latest banner view the script made, as the network would for
  // the current load.
  void deliver(AdmobAdapter& adapter, Callback callback) {
    const auto view = script.latestBannerView();
    switch (callback) {
      case Callback::Received:
        adapter.adViewDidReceiveAd(view);
        break;
      case Callback::Failed:
        adapter.adViewDidFailToReceiveAd(view, kNoFill);
        break;
      case Callback::WillPresent:
        adapter.adViewWillPresentScreen(view);
        break;
      case Callback::WillLeave:
        adapter.adViewWillLeaveApplication(view);
        break;
    }
  }
  // The main-loop times at which loads started, up to `until`.
  std::vector<double> advanceNotingLoads(double until) {
    // Loads made before the first step count as at 0. After each 0.5 s step, any new loads get the
    // current time; for example, Silence up to 25 gives {0, 10, 20}.
    std::vector<double> loads(script.loadCount(), 0.0);
    while (main.loop->now() < until) {
      main.loop->advance(0.5);
      loads.resize(script.loadCount(), main.loop->now());
    }
    return loads;
  }
};

TEST_P(AdmobWatchdogTest, ASilentNetworkIsAskedAgainEvery10SecondsUntilItAnswers) {
  script.setAnswer(AdNetworkAAnswer::silent());
  const auto adapter = startAdapter();
  for (const auto& [at, callback] : GetParam().callbacks) {
    // Times are main-loop times, counted from the adapter's start at 0.
    main.loop->after(at, [this, adapter, callback = callback] { deliver(*adapter, callback); });
  }
  EXPECT_EQ(advanceNotingLoads(GetParam().until), GetParam().loads);
  EXPECT_EQ(script.bannerViewsMade().size(), GetParam().loads.size()) << "a new banner view each load";
  EXPECT_EQ(recorder->reports, GetParam().reports);
}

// A received ad at 23 or a failure at 4 stops further reloads. A click at 3 does not, so the
// reload at 10 s still happens.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdmobWatchdogTest,
    testing::Values(WatchdogCase{"Silence", {}, 25, {0, 10, 20}, {}},
                    WatchdogCase{"ReceivedAt23", {{23, Callback::Received}}, 40, {0, 10, 20}, {"23 received"}},
                    WatchdogCase{"FailedAt4", {{4, Callback::Failed}}, 25, {0}, {"4 failed network-a 3"}},
                    WatchdogCase{"WillPresentAt3", {{3, Callback::WillPresent}}, 15, {0, 10}, {"3 clicked"}},
                    WatchdogCase{"WillLeaveAt3", {{3, Callback::WillLeave}}, 15, {0, 10}, {"3 clicked"}}),
    caseName);

}  // namespace

}  // namespace gamehost
