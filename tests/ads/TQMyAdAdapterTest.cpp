/*
 * Drives TQMyAdAdapter, the house-ad banner, through host.standIn. A good answer is checked, cut
 * to its bounded list and stored in settings with a keychain stamp. One ad is then picked by the
 * host's random value, reported to the delegate, shown by its picture and opened on tap. The
 * fixture wires the adapter to world.keychain, host.server and a recording delegate, and the tests
 * push the main loop with world.settle and world.advance. Parameterized suites walk the stamp's
 * age, the answer's shape and transport faults, and the size limits on ads and stored text; the
 * last tests cover the shared parse cache and refused addresses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Deployment.h"
#include "ads/AdAdapterRegistry.h"
#include "ads/TQMyAdAdapter.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Sandbox.h"
#include "platform/sdk/URLImageView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/URLOpener.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/ads/MakerTestHost.h"
#include "tests/ads/OldStoredAnswers.h"
#include "tests/ads/RecordingAdapterDelegate.h"
#include "tests/support/MakerServerStandIn.h"
#include "tests/support/TempDir.h"

namespace gamehost {

namespace {

using Fault = testing_support::MakerServerStandIn::Fault;
using Operation = TQAdAdapterDelegate::Operation;

// Three ads whose ids are the number 1, the text "2" and missing. A random value modulo 3 indexes
// this order, so 7 picks the second ad and 2 the third.
constexpr const char* kThreeAds =
    R"({"result":0,"myAd":[{"id":1,"imageURL":"http://pictures.test/1.png","url":"https://example.com/a"},)"
    R"({"id":"2","imageURL":"http://pictures.test/2.png","url":"https://example.com/b"},)"
    R"({"imageURL":"http://pictures.test/3.png","url":"https://example.com/c"}]})";

// A house-ad adapter against the stand-in, in a sandbox home of its own (the settings store), with
// the random pick, the screen and the URL opener in the test's hands.
class TQMyAdAdapterTest : public testing::Test {
 protected:
  // The 320 × 568 screen at scale 2 makes the banner 320 × 50, which the frame checks rely on. The
  // delegate is set before any load so that the first report reaches it.
  void SetUp() override {
    platform::Screen::main().setMode({{320.0, 568.0}, 2.0});
    adapter->setDelegate(delegate);
  }
  void TearDown() override {
    // A picture still being fetched would outlive the test.
    if (const auto view = adapter->bannerView()) {
      EXPECT_TRUE(world.settle([&] { return !view->isLoading(); }));
    }
    // Puts the shared screen back so that later tests start from the default mode.
    platform::Screen::main().setMode(platform::Screen::kDefaultMode);
  }

  // Pictures point at the world's refusing port, so a fetch ends at once and never leaves the machine.
  [[nodiscard]] std::string withPictures(std::string text) const {
    const std::string placeholder = "http://pictures.test";
    // Each match is replaced in place and the search resumes where it was found. For kThreeAds the
    // three picture addresses become pictures() + "/1.png", "/2.png" and "/3.png".
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
      text.replace(at, placeholder.size(), pictures());
    }
    return text;
  }
  // The refusing server's base address with an empty path, so appending "/2.png" gives the full
  // picture address the tests compare against.
  [[nodiscard]] std::string pictures() const { return world.noServer.url(""); }
  // Sets the standIn's "myAd" answer with the picture hosts rewritten; it is served on each later
  // house-ad request.
  void answer(const std::string& body) { standIn.setAnswer("myAd", withPictures(body)); }
  [[nodiscard]] std::size_t reports() const { return delegate->reports.size(); }
  // Runs the main loop until the delegate has heard `count` reports in all.
  void settleReports(std::size_t count) {
    EXPECT_TRUE(world.settle([&] { return reports() >= count; }));
  }
  // Counts the house-ad requests the standIn answered; a count that stays unchanged shows a stored
  // answer was used without the network.
  [[nodiscard]] int requests() const { return standIn.answered(testing_support::MakerServerStandIn::kHouseAds); }
  // Gives none when the banner view has no image address, as happens when a picture address was
  // refused.
  [[nodiscard]] std::optional<std::string> imageAddress() const {
    const auto& url = adapter->bannerView()->imageURL();
    return url ? std::optional(url->absoluteString()) : std::nullopt;
  }
  // Reads the keychain item the adapter writes on a good answer; an empty text means no stamp was
  // stored.
  [[nodiscard]] std::string stamp() const { return (*world.keychain)[TQMyAdAdapter::kStampItem]; }
  // Calls the adapter's tap handler directly with a fresh recognizer, as a tap on the banner
  // would.
  void tap() {
    platform::TapGestureRecognizer recognizer;
    adapter->showMyAd(recognizer);
  }

  // Members initialize in declaration order. standIn, server and opener read from host, and the
  // adapter needs world.keychain and server, so host and world must come first.
  testing_support::MakerTestHost host;
  testing_support::AdTestWorld world;
  testing_support::MakerServerStandIn& standIn = host.standIn;
  std::shared_ptr<MakerServer> server = host.server;
  std::shared_ptr<testing_support::RecordingURLOpener> opener = host.opener;
  std::shared_ptr<TQMyAdAdapter> adapter = std::make_shared<TQMyAdAdapter>(world.keychain, server);
  // Answers the three operations; a test clears `answered` to model a delegate that takes none of
  // them.
  std::shared_ptr<testing_support::RecordingAdapterDelegate> delegate =
      std::make_shared<testing_support::RecordingAdapterDelegate>(
          std::set<Operation>{Operation::DidReviceAd, Operation::FailReviceAd, Operation::DidClicked});
};

}  // namespace

// Phone widths keep the 320:50 ratio: 375 × 50 / 320 = 58.59375 and 568 × 50 / 320 = 88.75. The
// tablet cases give 768 × 90 and 192 × 30 instead. Every expected value is exact in binary, so
// EXPECT_EQ on doubles holds.
TEST(TQMyAdAdapterSizeTest, BannerSizeFollowsTheScreen) {
  const struct {
    platform::Size screen;
    platform::Size banner;
  } cases[] = {{{320, 568}, {320, 50}},
               {{375, 667}, {375, 58.59375}},
               {{768, 1024}, {768, 90}},
               {{1024, 768}, {192, 30}},
               {{568, 568}, {568, 88.75}}};
  for (const auto& c : cases) {
    const auto size = TQMyAdAdapter::bannerSize(c.screen);
    // Each failure names the screen size it came from.
    EXPECT_EQ(size.width, c.banner.width) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(size.height, c.banner.height) << c.screen.width << "x" << c.screen.height;
  }
}

// The registry's house maker builds adapters on the keychain and server passed to maker(), a new
// adapter for each make() call.
TEST_F(TQMyAdAdapterTest, TheHouseKindMakesAdaptersOnTheKeychainAndTheServerItWasGiven) {
  answer(kThreeAds);
  AdAdapterRegistry registry;
  registry.add(AdAdapterRegistry::kHouseAdapter, TQMyAdAdapter::maker(world.keychain, server));
  const auto made = std::dynamic_pointer_cast<TQMyAdAdapter>(registry.make(AdAdapterRegistry::kHouseAdapter));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, registry.make(AdAdapterRegistry::kHouseAdapter)) << "a new adapter each time";

  made->setDelegate(delegate);
  made->loadBanner();
  settleReports(1);
  EXPECT_EQ(requests(), 1);
  // The stamp is the world's current time in keychain_stamp's text form, written together with the
  // good answer.
  EXPECT_EQ(stamp(), keychain_stamp::text(world.now()));
  // The teardown waits only on the fixture's adapter, so this adapter's picture fetch has to end
  // here.
  EXPECT_TRUE(world.settle([&] { return !made->bannerView()->isLoading(); }));
}

TEST_F(TQMyAdAdapterTest, AGoodAnswerIsStoredThenTheRandomPickIsReportedBeforeItsPictureIsSet) {
  answer(kThreeAds);
  host.nextRandom = 7;  // 7 % 3 picks the second
  adapter->loadBanner();
  const auto view = adapter->bannerView();
  ASSERT_NE(view, nullptr);
  // The frame follows bannerSize for the 320-wide screen set in SetUp.
  EXPECT_EQ(view->frame(), platform::Rect(0, 0, 320, 50));
  EXPECT_TRUE(view->isUserInteractionEnabled());
  // The single recognizer is the tap handler that leads to showMyAd.
  EXPECT_EQ(view->gestureRecognizers().size(), 1u);

  settleReports(1);
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"received"});
  // The one report arrives on the test's own thread, which runs the main loop.
  EXPECT_EQ(delegate->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(imageAddress(), pictures() + "/2.png");
  // The ad whose id was the text "2" reads back as the number 2.
  EXPECT_EQ(adapter->adBanner()->id(), 2);
  // kThreeAds has only "result" and "myAd", so the stored text is expected to equal what was
  // served.
  EXPECT_EQ(TQSettingRecode::getSet(TQMyAdAdapter::kAnswerSetting), withPictures(kThreeAds));
  EXPECT_EQ(stamp(), keychain_stamp::text(world.now()));

  tap();
  EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.com/b"});
  // Opening the ad's url does not send DidClicked to the delegate.
  EXPECT_EQ(delegate->reports.size(), 1u) << "a tap is no click for the container";
}

TEST_F(TQMyAdAdapterTest, WithinTwoHoursTheStoredAnswerIsDeliveredHalfASecondLaterWithoutARequest) {
  answer(kThreeAds);
  adapter->loadBanner();
  settleReports(1);
  const auto view = adapter->bannerView();

  // 2 % 3 picks the third ad on the next delivery.
  host.nextRandom = 2;
  // 7000 s is under the two-hour window of 7200 s, so the stored answer still counts as fresh.
  world.main.clock->advance(7000.0);
  adapter->refreshBanner();
  // Stored answers are delivered after half a second: nothing is reported at 0.49 s, and the
  // second report arrives at 0.5 s.
  world.advance(0.49);
  EXPECT_EQ(reports(), 1u);
  world.advance(0.01);
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"received", "received"}));
  // The refresh reuses the banner view and only changes its picture.
  EXPECT_EQ(adapter->bannerView(), view) << "the same view";
  EXPECT_EQ(imageAddress(), pictures() + "/3.png");
  EXPECT_EQ(requests(), 1);
}

// A stamp that could not be read counts as fresh: the stored answer is shown, nothing is asked for and
// nothing is stored on the read that failed.
TEST_F(TQMyAdAdapterTest, AStampThatCouldNotBeReadDeliversTheStoredAnswerWithoutARequest) {
  answer(kThreeAds);
  adapter->loadBanner();
  settleReports(1);
  // Three hours would normally make the adapter ask the server; here the unreadable stamp has to
  // keep it from asking.
  world.main.clock->advance(3 * 3600.0);
  // A snapshot to show that the failed read writes nothing back.
  const auto before = world.keychain->items;
  world.keychain->unreadable = {TQMyAdAdapter::kStampItem};
  adapter->refreshBanner();
  world.advance(0.5);
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"received", "received"}));
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(world.keychain->items, before);
}

// secondsAgo is how long before now the stamp was stored, with a negative value meaning a time in
// the future; asks is whether a server request is expected.
struct HouseStampCase {
  const char* name;
  double secondsAgo;
  bool asks;
};

class TQMyAdAdapterStampTest : public TQMyAdAdapterTest, public testing::WithParamInterface<HouseStampCase> {};

TEST_P(TQMyAdAdapterStampTest, MoreThanTwoHoursSinceTheLastGoodAnswerAsksTheServer) {
  const auto& c = GetParam();
  TQSettingRecode::set(TQMyAdAdapter::kAnswerSetting, withPictures(kThreeAds));
  world.storeTime(TQMyAdAdapter::kStampItem, c.secondsAgo);
  adapter->loadBanner();
  // Half a second covers the delayed delivery of the stored answer; settleReports then covers a
  // request that went to the server.
  world.advance(0.5);
  settleReports(1);
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"received"});
  EXPECT_EQ(requests(), c.asks ? 1 : 0);
}

// Exactly 7200 s still counts as fresh and 7200.5 s asks the server. A stamp an hour ahead is
// treated as fresh, not as expired.
INSTANTIATE_TEST_SUITE_P(Ages, TQMyAdAdapterStampTest,
                         testing::Values(HouseStampCase{"ExactlyTwoHours", 7200.0, false},
                                         HouseStampCase{"TwoHoursAndAHalfSecond", 7200.5, true},
                                         HouseStampCase{"OneHourInTheFuture", -3600.0, false}),
                         [](const testing::TestParamInfo<HouseStampCase>& info) { return info.param.name; });

TEST_F(TQMyAdAdapterTest, AFreshStampWithoutAStoredAnswerFailsBeforeTheCallReturns) {
  // A 60-second-old stamp leaves the stored answer as the only source, and no answer is stored.
  world.storeTime(TQMyAdAdapter::kStampItem, 60.0);
  bool failed = false;
  adapter->getMyAdsWithSuccess([](TQMyAdAdapter::Banners) { FAIL() << "no success"; },
                               [&](const std::optional<platform::Error>& error) {
                                 // The failure carries no error, and `failed` being set right
                                 // after the call shows that it ran before the call returned.
                                 EXPECT_FALSE(error);
                                 failed = true;
                               });
  EXPECT_TRUE(failed);
  EXPECT_EQ(requests(), 0);

  adapter->loadBanner();
  // The delegate's report is looked for only once the main loop has drained.
  world.main.loop->runUntilIdle();
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"failed (none)"}) << "on the main thread";
}

// body is the served text and fault what the standIn does to the transport. accepted says whether
// a banner is reported and the answer and stamp are stored.
struct HouseAnswerCase {
  const char* name;
  std::string body;
  Fault fault;
  bool accepted;
};

class TQMyAdAdapterAnswerTest : public TQMyAdAdapterTest, public testing::WithParamInterface<HouseAnswerCase> {};

TEST_P(TQMyAdAdapterAnswerTest, OnlyAnObjectWithResultZeroAndWellFormedAdsCounts) {
  const auto& c = GetParam();
  answer(c.body);
  standIn.setFault("myAd", c.fault);
  adapter->loadBanner();
  settleReports(1);
  EXPECT_EQ(delegate->reports, std::vector<std::string>{c.accepted ? "received" : "failed (none)"});
  EXPECT_EQ(delegate->threads, std::vector<std::thread::id>{std::this_thread::get_id()}) << "on the main thread";
  // A rejected answer leaves both the stamp and the stored setting empty, so a later load would
  // still ask the server.
  EXPECT_EQ(!stamp().empty(), c.accepted);
  EXPECT_EQ(TQSettingRecode::getSet(TQMyAdAdapter::kAnswerSetting).has_value(), c.accepted);
}

// A fragment, not an object: each case wraps it between its own opening brace with a result and a
// closing brace.
constexpr const char* kOneAd =
    R"("myAd":[{"id":1,"imageURL":"http://pictures.test/1.png","url":"https://example.com/a"}])";

// A result of false or 0.9 passes, while 1, the text "0" and a missing result fail. Ids may be
// missing or text, but not an object or null. myAd must be a non-empty array of objects and the
// top level an object, and each transport fault fails.
INSTANTIATE_TEST_SUITE_P(
    Answers, TQMyAdAdapterAnswerTest,
    testing::Values(
        HouseAnswerCase{"ResultZero", std::string("{\"result\":0,") + kOneAd + "}", Fault::None, true},
        HouseAnswerCase{"ResultFalse", std::string("{\"result\":false,") + kOneAd + "}", Fault::None, true},
        HouseAnswerCase{"ResultZeroPointNine", std::string("{\"result\":0.9,") + kOneAd + "}", Fault::None, true},
        HouseAnswerCase{"IdMissingOrText", R"({"result":0,"myAd":[{"url":"https://a.example"},{"id":"12"}]})",
                        Fault::None, true},
        HouseAnswerCase{"ResultOne", std::string("{\"result\":1,") + kOneAd + "}", Fault::None, false},
        HouseAnswerCase{"ResultText", std::string("{\"result\":\"0\",") + kOneAd + "}", Fault::None, false},
        HouseAnswerCase{"ResultMissing", std::string("{") + kOneAd + "}", Fault::None, false},
        HouseAnswerCase{"MyAdEmpty", R"({"result":0,"myAd":[]})", Fault::None, false},
        HouseAnswerCase{"MyAdAnObject", R"({"result":0,"myAd":{"id":1}})", Fault::None, false},
        HouseAnswerCase{"ElementNotAnObject", R"({"result":0,"myAd":[{"id":1},"x"]})", Fault::None, false},
        HouseAnswerCase{"IdAnObject", R"({"result":0,"myAd":[{"id":{"n":1}}]})", Fault::None, false},
        HouseAnswerCase{"IdNull", R"({"result":0,"myAd":[{"id":null}]})", Fault::None, false},
        HouseAnswerCase{"TopLevelArray", R"([{"result":0}])", Fault::None, false},
        HouseAnswerCase{"HttpError", "", Fault::HttpError, false},
        HouseAnswerCase{"BadJson", "", Fault::BadJson, false},
        HouseAnswerCase{"EmptyBody", "", Fault::EmptyBody, false},
        HouseAnswerCase{"HugeBody", "", Fault::HugeBody, false},
        HouseAnswerCase{"ClosedConnection", "", Fault::ClosedConnection, false},
        HouseAnswerCase{"Silent", "", Fault::Silent, false}),
    [](const testing::TestParamInfo<HouseAnswerCase>& info) { return info.param.name; });

// House ads numbered by "id", where the ad `longAt` gives its `field` the text `longText`.
std::string numberedHouseAds(std::size_t count, std::size_t longAt = 0, const char* field = "url",
                             const std::string& longText = "") {
  // Ids run from 0 to count - 1, and the long text goes only on ad longAt, and only when one is
  // given. For example, (2, 1, "url", 2049 × 'u') yields [{"id":0},{"id":1,"url":"uu…"}] under
  // result 0.
  auto ads = nlohmann::json::array();
  for (std::size_t i = 0; i < count; ++i) {
    nlohmann::json ad{{"id", i}};
    if (i == longAt && !longText.empty()) ad[field] = longText;
    ads.push_back(ad);
  }
  return nlohmann::json{{"result", 0}, {"myAd", ads}}.dump();
}

// kept is how many ads are delivered and lastId the id of the last of them. logged says whether
// the cut wrote one log line.
struct HouseBoundCase {
  const char* name;
  std::string body;
  std::size_t kept;
  int64_t lastId;
  bool logged;
};

class TQMyAdAdapterBoundTest : public TQMyAdAdapterTest, public testing::WithParamInterface<HouseBoundCase> {
 protected:
  // The ads `getMyAdsWithSuccess` delivers, none when it fails.
  std::optional<TQMyAdAdapter::Banners> delivered() {
    std::optional<TQMyAdAdapter::Banners> banners;
    bool done = false;
    adapter->getMyAdsWithSuccess(
        [&](TQMyAdAdapter::Banners list) {
          banners = std::move(list);
          done = true;
        },
        [&](const std::optional<platform::Error>&) { done = true; });
    // Advancing by kCachedDeliverySeconds lets a stored answer arrive, and settle then waits for
    // one fetched from the server. A failure leaves the result empty.
    world.advance(TQMyAdAdapter::kCachedDeliverySeconds);
    EXPECT_TRUE(world.settle([&] { return done; }));
    return banners;
  }
  void expectBounded(const std::optional<TQMyAdAdapter::Banners>& banners) {
    const auto& c = GetParam();
    // kept and lastId show which ads were left out, and however many were dropped, the cut writes
    // a single log line.
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), c.kept);
    EXPECT_EQ(banners->back()->id(), c.lastId);
    EXPECT_EQ(world.logs.size(), c.logged ? 1u : 0u) << "one line for the whole cut";
  }
};

TEST_P(TQMyAdAdapterBoundTest, AnAnswerGivesItsFirstThousandAdsLessThoseWithATextOver2048Bytes) {
  answer(GetParam().body);
  expectBounded(delivered());
}

TEST_P(TQMyAdAdapterBoundTest, TheStoredAnswerIsBoundedAlike) {
  TQSettingRecode::set(TQMyAdAdapter::kAnswerSetting, GetParam().body);
  // A 60-second-old stamp makes the stored text the source, so no request is made.
  world.storeTime(TQMyAdAdapter::kStampItem, 60.0);
  expectBounded(delivered());
  EXPECT_EQ(requests(), 0);
}

// 1001 ads keep ids 0–999. A 2048-byte url stays, but at 2049 bytes that ad is dropped, leaving
// only id 0. A 2049-byte picture address on ad 2 of 3 leaves ids 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Limits, TQMyAdAdapterBoundTest,
    testing::Values(
        HouseBoundCase{"AThousandAdsAllCount", numberedHouseAds(1000), 1000, 999, false},
        HouseBoundCase{"AThousandAndOneKeepTheFirstThousand", numberedHouseAds(1001), 1000, 999, true},
        HouseBoundCase{"AnAddressOf2048BytesStays", numberedHouseAds(2, 1, "url", std::string(2048, 'u')), 2, 1,
                       false},
        HouseBoundCase{"AnAddressOf2049BytesLeavesItsAdOut", numberedHouseAds(2, 1, "url", std::string(2049, 'u')),
                       1, 0, true},
        HouseBoundCase{"APictureAddressOf2049Bytes", numberedHouseAds(3, 2, "imageURL", std::string(2049, 'u')), 2,
                       1, true}),
    [](const testing::TestParamInfo<HouseBoundCase>& info) { return info.param.name; });

TEST_F(TQMyAdAdapterTest, WhatIsStoredIsTheBoundedListWithTheResultAlone) {
  // 1003 ads with ad 1's url over the limit, plus an extra top-level field and an extra field
  // inside ad 0.
  auto body = nlohmann::json::parse(numberedHouseAds(1003, 1, "url", std::string(2049, 'u')));
  body["note"] = std::string(4000, 'n');
  body["myAd"][0]["extra"] = "kept with its ad";
  answer(body.dump());
  adapter->loadBanner();
  settleReports(1);
  ASSERT_EQ(delegate->reports, std::vector<std::string>{"received"});

  // Expects the first 1000 ads (ids 0–999) less ad 1, so 999 ads. This shows the list is cut to
  // 1000 before the long ad is dropped. The unknown top-level note is gone, while fields inside a
  // kept ad stay.
  auto kept = nlohmann::json::parse(numberedHouseAds(1000));
  kept["myAd"].erase(1);
  kept["myAd"][0]["extra"] = "kept with its ad";
  const auto stored = TQSettingRecode::getSet(TQMyAdAdapter::kAnswerSetting);
  ASSERT_TRUE(stored);
  EXPECT_EQ(nlohmann::json::parse(*stored), kept);
  // Offset 1, right after the opening brace, means "result" is written as the first key.
  EXPECT_EQ(stored->find("\"result\""), 1u) << "the result first, as the server writes it";
}

TEST_F(TQMyAdAdapterTest, AStoredAnswerOverOneMebibyteReadsAsAbsent) {
  // kOldStoredAnswers pairs byte sizes with whether they stay readable. A stored text that is too
  // large behaves as if nothing were stored: it fails at once, writes one log line and makes no
  // request despite the fresh stamp.
  for (const auto& c : testing_support::kOldStoredAnswers) {
    // Logs are cleared for each case so that each size is judged on its own line count.
    world.logs.clear();
    TQSettingRecode::set(TQMyAdAdapter::kAnswerSetting,
                         testing_support::paddedAnswer(R"({"result":0,"myAd":[{"id":1}],)", c.bytes));
    world.storeTime(TQMyAdAdapter::kStampItem, 60.0);
    bool failedAtOnce = false;
    std::optional<std::size_t> delivered;
    adapter->getMyAdsWithSuccess([&](TQMyAdAdapter::Banners banners) { delivered = banners.size(); },
                                 [&](const std::optional<platform::Error>&) { failedAtOnce = true; });
    EXPECT_EQ(failedAtOnce, !c.readable) << c.name << ": as when nothing is stored";
    world.advance(TQMyAdAdapter::kCachedDeliverySeconds);
    EXPECT_EQ(delivered, c.readable ? std::optional<std::size_t>(1) : std::nullopt) << c.name;
    EXPECT_EQ(world.logs.size(), c.readable ? 0u : 1u) << c.name;
    EXPECT_EQ(requests(), 0) << c.name;
  }
}

// Each activation reads the stored answer back on the main thread; the registry's adapters share what
// was parsed of it.
TEST_F(TQMyAdAdapterTest, AStoredAnswerIsParsedOnceWhileItStaysTheSame) {
  // One cache shared by every adapter made below; reads() counts how often stored text was parsed.
  const auto storedAnswers = std::make_shared<ParsedAnswerCache>();
  const auto deliveredBy = [&](const std::shared_ptr<TQMyAdAdapter>& house) {
    std::optional<std::size_t> delivered;
    house->getMyAdsWithSuccess([&](TQMyAdAdapter::Banners banners) { delivered = banners.size(); },
                               [](const std::optional<platform::Error>&) {});
    world.advance(TQMyAdAdapter::kCachedDeliverySeconds);
    return delivered;
  };
  world.storeTime(TQMyAdAdapter::kStampItem, 60.0);
  const struct {
    const char* name;
    std::size_t storedAds;  // none: the stored text stays
    std::size_t delivered;
    std::size_t reads;
  } steps[] = {{"first", 1001, 1000, 1}, {"unchanged", 0, 1000, 1}, {"again", 0, 1000, 1}, {"replaced", 3, 3, 2}};
  for (const auto& step : steps) {
    if (step.storedAds > 0) TQSettingRecode::set(TQMyAdAdapter::kAnswerSetting, numberedHouseAds(step.storedAds));
    const auto house = std::make_shared<TQMyAdAdapter>(world.keychain, server, storedAnswers);
    EXPECT_EQ(deliveredBy(house), step.delivered) << step.name;
    EXPECT_EQ(storedAnswers->reads(), step.reads) << step.name;
  }
  // Only the first parse logs the cut of the 1001 ads; reuse from the cache logs nothing.
  EXPECT_EQ(world.logs.size(), 1u) << "the cut of the stored list is told when it is read";
}

TEST_F(TQMyAdAdapterTest, AHostileAnswersAddressesAreNeitherFetchedNorOpened) {
  // Both addresses use the file scheme, which the adapter refuses.
  standIn.setAnswer("myAd", R"({"result":0,"myAd":[{"id":1,"imageURL":"file:///etc/passwd",)"
                            R"("url":"file:///etc/passwd"}]})");
  adapter->loadBanner();
  settleReports(1);
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"received"}) << "still a banner, without a picture";
  EXPECT_EQ(imageAddress(), std::nullopt);
  tap();
  EXPECT_TRUE(opener->opened.empty());
  // One refusal line comes for the picture at load and one for the url at the tap.
  EXPECT_EQ(
      std::count(world.logs.begin(), world.logs.end(), "Refused address from the maker's server: file:///etc/passwd"),
      2);
}

TEST_F(TQMyAdAdapterTest, ADelegateThatAnswersNothingHearsNothingButThePickIsMade) {
  // The delegate now takes none of the operations.
  delegate->answered.clear();
  answer(kThreeAds);
  adapter->loadBanner();
  ASSERT_TRUE(world.settle([&] { return adapter->adBanner() != nullptr; }));
  EXPECT_TRUE(delegate->reports.empty());
  // With the host's default random value the first ad is picked and its picture set, even though
  // no one is told.
  EXPECT_EQ(imageAddress(), pictures() + "/1.png");
}

}  // namespace gamehost
