/*
 * Checks BaiduAdAdapter against a scripted network-B SDK through the NetworkAdapterTest harness.
 * The tag and publisher come from the last type 2 entry, and a load that finds none keeps the
 * previous entry. The banner frame stays 320 × 48, and failure reasons become errors of code 404.
 * Further cases cover a failure raised inside start, a delegate that takes no failures, and
 * reports that carry the latest banner view.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/adapters/BaiduAdAdapter.h"
#include "platform/sdk/AdNetworkBScript.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/ads/adapters/NetworkAdapterTesting.h"

namespace gamehost {

namespace {

using nlohmann::json;
using platform::AdNetworkBAnswer;
using platform::AdNetworkBFailReason;
using Reports = std::vector<std::string>;
using Views = std::vector<std::shared_ptr<platform::View>>;
using Operation = TQAdAdapterDelegate::Operation;
using testing_support::caseName;
using testing_support::PrintTo;

using BaiduAdAdapterTest = testing_support::NetworkAdapterTest<BaiduAdAdapter, platform::AdNetworkBScript>;

// tag and publisher are what the adapter should hand over; a missing tag means no entry qualifies
// and nothing loads.
struct EntryCase {
  const char* name;
  std::vector<json> entries;
  std::optional<std::string> tag;  // none: nothing is loaded
  std::optional<std::string> publisher;
};

class BaiduEntryTest : public BaiduAdAdapterTest, public testing::WithParamInterface<EntryCase> {};

// Only type 2 entries count, and the last one decides: its pid is the tag and its appKey, when
// present, the publisher id.
TEST_P(BaiduEntryTest, TheLastNetworkBEntryNamesTheTagAndThePublisher) {
  addEntries(GetParam().entries);
  const auto adapter = startAdapter();
  if (!GetParam().tag) {
    adapter->refreshBanner();
    // With no network-B entry the refresh makes no info, no view and no load.
    EXPECT_EQ(adapter->info(), nullptr);
    EXPECT_EQ(adapter->bannerView(), nullptr);
    EXPECT_EQ(script.loadCount(), 0);
    EXPECT_EQ(adapter->publisherId(), std::nullopt);
    return;
  }
  EXPECT_EQ(adapter->bannerView()->adUnitTag(), *GetParam().tag);
  EXPECT_EQ(adapter->publisherId(), GetParam().publisher);
  adapter->refreshBanner();
  EXPECT_EQ(adapter->bannerView()->adUnitTag(), *GetParam().tag) << "a refresh hands the same tag";
  // One load comes at the start and one at the refresh.
  EXPECT_EQ(script.loadCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BaiduEntryTest,
    testing::Values(EntryCase{"TheLastOfSeveral",
                              {json{{"type", 2}, {"pid", "x"}, {"appKey", "k1"}}, json{{"type", 1}, {"pid", "a"}},
                               json{{"type", 2}, {"pid", "y"}, {"appKey", "k2"}}},
                              "y",
                              "k2"},
                    EntryCase{"NoAppKey", {json{{"type", 2}, {"pid", "x"}}}, "x", std::nullopt},
                    EntryCase{"OnlyNetworkA", {json{{"type", 1}, {"pid", "a"}}}, std::nullopt, std::nullopt},
                    EntryCase{"AnEmptyList", {}, std::nullopt, std::nullopt}),
    caseName);

TEST_F(BaiduAdAdapterTest, ALoadThatFindsNoNetworkBEntryKeepsTheEntryItHad) {
  addEntries({json{{"type", 2}, {"pid", "y"}, {"appKey", "k2"}}});
  const auto adapter = startAdapter();
  const auto entry = adapter->info();
  // The list now holds only a network-A entry, so the refresh finds no network-B entry.
  infoService->setInfos({TQAdInfo::initWithRemoteDictionary(json{{"type", 1}, {"pid", "a"}})});
  adapter->refreshBanner();
  EXPECT_EQ(adapter->info(), entry);
  EXPECT_EQ(adapter->bannerView()->adUnitTag(), "y");
  EXPECT_EQ(adapter->publisherId(), "k2");
}

TEST_F(BaiduAdAdapterTest, WithoutAPidTheFirstLoadHandsNoTagAndARefreshTheTextOfNone) {
  addEntries({json{{"type", 2}, {"appKey", "k"}}});
  const auto adapter = startAdapter();
  // The first load hands no tag at all, while the refresh hands the text "(null)".
  EXPECT_EQ(adapter->bannerView()->adUnitTag(), std::nullopt);
  adapter->refreshBanner();
  EXPECT_EQ(adapter->bannerView()->adUnitTag(), "(null)");
}

struct ScreenCase {
  const char* name;
  platform::Screen::Mode screen;
  platform::InterfaceOrientation statusBar;
};

class BaiduFrameTest : public BaiduAdAdapterTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  // Screen mode and status bar are shared, so both return to their defaults.
  ~BaiduFrameTest() override {
    platform::Screen::main().setMode(platform::Screen::kDefaultMode);
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::Portrait);
  }
};

// Neither the screen size nor the status bar orientation changes the frame.
TEST_P(BaiduFrameTest, TheBannerIs320By48AtTheOriginOnAnyScreen) {
  platform::Screen::main().setMode(GetParam().screen);
  platform::Application::shared().setStatusBarOrientation(GetParam().statusBar);
  addEntries({json{{"type", 2}, {"pid", "y"}}});
  const auto adapter = startAdapter();
  EXPECT_EQ(adapter->bannerView()->frame(), platform::Rect(0, 0, 320, 48));
  EXPECT_EQ(adapter->bannerView()->adType(), platform::AdNetworkBBannerView::kBannerAdType);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BaiduFrameTest,
    testing::Values(ScreenCase{"Phone", {{320, 568}, 2.0}, platform::InterfaceOrientation::Portrait},
                    ScreenCase{"PhoneInLandscape", {{568, 320}, 2.0}, platform::InterfaceOrientation::LandscapeLeft},
                    ScreenCase{"WideTablet", {{1024, 768}, 2.0}, platform::InterfaceOrientation::LandscapeRight}),
    caseName);

struct ReasonCase {
  const char* name;
  int32_t reason;
  const char* domain;
};

class BaiduFailureTest : public BaiduAdAdapterTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(BaiduFailureTest, AFailureIsAnErrorOfCode404WhoseDomainNamesTheReason) {
  script.setAnswer(AdNetworkBAnswer::failed(static_cast<AdNetworkBFailReason>(GetParam().reason)));
  addEntries({json{{"type", 2}, {"pid", "y"}}});
  const auto adapter = startAdapter();
  main.loop->advance(0.5);
  // Every reason is reported at 0.5 s with code 404 and a domain text for that reason.
  EXPECT_EQ(recorder->reports, Reports{std::string("0.5 failed ") + GetParam().domain + " 404"});
  EXPECT_EQ(recorder->views, Views{adapter->bannerView()});
}

// Codes 0, 1 and 2 each have their own domain text, while 7 and -1 share the one for an unknown
// reason.
INSTANTIATE_TEST_SUITE_P(Reasons, BaiduFailureTest,
                         testing::Values(ReasonCase{"NoAd", 0, "没有广告"}, ReasonCase{"Network", 1, "网络异常"},
                                         ReasonCase{"Size", 2, "尺寸异常"}, ReasonCase{"Unknown", 7, "未知错误"},
                                         ReasonCase{"Negative", -1, "未知错误"}),
                         caseName);

TEST_F(BaiduAdAdapterTest, AFailureInsideStartIsReportedBeforeTheLoadReturns) {
  script.setAnswer(AdNetworkBAnswer::failedInStart(AdNetworkBFailReason::Network));
  addEntries({json{{"type", 2}, {"pid", "y"}}});
  const auto adapter = startAdapter();
  // Reported at time 0, before startAdapter returned.
  EXPECT_EQ(recorder->reports, Reports{"0 failed 网络异常 404"});
  EXPECT_EQ(recorder->views, Views{adapter->bannerView()});
}

TEST_F(BaiduAdAdapterTest, ADelegateThatDoesNotTakeFailuresHearsNoneButStillHearsAds) {
  // The delegate no longer takes failures.
  recorder->answered = {Operation::DidReviceAd, Operation::DidClicked};
  script.queueAnswer(AdNetworkBAnswer::failed(AdNetworkBFailReason::NoAd));
  addEntries({json{{"type", 2}, {"pid", "y"}}});
  const auto adapter = startAdapter();
  // The first load fails at 0.5 s without being heard; the refresh then gets the default answer,
  // received at 1.
  main.loop->advance(0.5);
  adapter->refreshBanner();
  main.loop->advance(0.5);
  EXPECT_EQ(recorder->reports, Reports{"1 received"});
}

TEST_F(BaiduAdAdapterTest, AnAdIsReceivedOnItsImpressionAndEveryReportCarriesTheLatestBannerView) {
  script.setAnswer(AdNetworkBAnswer::silent());
  addEntries({json{{"type", 2}, {"pid", "y"}}});
  const auto adapter = startAdapter();
  const auto first = adapter->bannerView();
  adapter->refreshBanner();
  const auto latest = adapter->bannerView();
  ASSERT_NE(latest, first);
  EXPECT_EQ(first->delegate(), adapter) << "an earlier banner view keeps the adapter";

  // willDisplayAd alone makes no report.
  adapter->willDisplayAd(first);
  EXPECT_EQ(recorder->reports, Reports{}) << "about to display is not yet received";
  // The ad is received 1 s later, for the first view.
  script.answerAfter(first, 1.0, AdNetworkBAnswer::received());
  main.loop->advance(1.0);
  first->tap();
  EXPECT_EQ(recorder->reports, (Reports{"1 received", "1 clicked"}));
  // Both reports carry the latest view, even though the first view raised them.
  EXPECT_EQ(recorder->views, (Views{latest, latest}));
}

}  // namespace

}  // namespace gamehost
