#include "ads/RecommendedAppAlert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Deployment.h"
#include "ads/TQAdManager.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Sandbox.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessAlertPresenter.h"
#include "platform/ui/URLOpener.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/ads/MakerTestHost.h"
#include "tests/support/MakerServerStandIn.h"
#include "tests/support/TempDir.h"

namespace gamehost {

namespace {

using Fault = testing_support::MakerServerStandIn::Fault;

// The default answer, with application id 7. Its id is why the settings keys below read ads_7 and
// ads_count_7.
constexpr const char* kApp7 =
    R"({"app":{"id":7,"appName":"Puzzle","appIcon":"i.png","appDesc":"Try it","url":"https://example.com/7"}})";
// 6 March 2026, 23:59:55 UTC.
constexpr double kLateOnTheSixth = 1772841595.0;

// The alert against the stand-in, in a sandbox home of its own (settings and analytics), in UTC, with
// the random draw, the alerts and the URL opener in the test's hands.
class RecommendedAppAlertTest : public testing::Test {
 protected:
  // Analytics is started so that events are written to analytics.jsonl in the host's home, where
  // events() reads them back. The time zone is set to UTC so that the day names in the ads_showAt_
  // keys do not depend on the machine's zone.
  void SetUp() override {
    platform::Analytics::startWithAppKey("test");
    setenv("TZ", "UTC", 1);
    tzset();
    // One hour before kLateOnTheSixth: launches and the ten-second delay all fall on that one UTC
    // day, except in the test that moves the clock on purpose.
    world.main.clock->set(kLateOnTheSixth - 3600.0);
    platform::AlertPresenter::setCurrent(presenter);
    // Every test starts with kApp7 as the recommendation answer unless it sets another.
    standIn.setAnswer(testing_support::MakerServerStandIn::kRecommendApp, kApp7);
  }
  // The presenter was made current in SetUp; clearing it keeps this fixture's presenter from
  // staying current after the test.
  void TearDown() override {
    platform::AlertPresenter::setCurrent(nullptr);
  }

  // With notFirst set, showPushAds takes a later launch's path; without it, the first call only
  // records notFirst.
  void secondLaunch() { TQSettingRecode::set("notFirst", "1"); }
  // A later launch: showPushAds, then the main loop until a usable answer has been stamped.
  void launchWithUsableAnswer() {
    // The wait compares against the earlier stamp rather than checking for one, so repeated
    // launches in a test each wait for a new stamp. That needs the clock to have moved between
    // launches, since a stamp is the time's text.
    const auto before = (*world.keychain)[RecommendedAppAlert::kStampItem];
    alert->showPushAds();
    ASSERT_TRUE(world.settle([&] { return (*world.keychain)[RecommendedAppAlert::kStampItem] != before; }));
  }
  [[nodiscard]] int requests() const { return standIn.answered(testing_support::MakerServerStandIn::kRecommendApp); }
  // Each analytics line is parsed as JSON; lines without an "event" member are skipped, and the
  // event ids are kept in order.
  [[nodiscard]] std::vector<std::string> events() const {
    std::vector<std::string> ids;
    std::istringstream lines(testing_support::readFile(host.home.path() / "Documents" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      const auto record = nlohmann::json::parse(line);
      if (record.contains("event")) ids.push_back(record["event"]);
    }
    return ids;
  }
  // Log lines that name the maker's server. The cut tests expect exactly one such line for an
  // answer that was shortened or dropped.
  [[nodiscard]] long linesAboutTheAnswer() const {
    return std::count_if(world.logs.begin(), world.logs.end(),
                         [](const std::string& line) { return line.find("maker's server") != line.npos; });
  }
  [[nodiscard]] std::size_t alertsShown() const { return presenter->shownAlerts().size(); }
  [[nodiscard]] platform::AlertView& lastAlert() const { return *presenter->shownAlerts().back(); }
  // Fetches with the given callbacks and runs the main loop until one has run.
  std::optional<platform::Error> fetch(bool withSuccess = true) {
    bool done = false;
    std::optional<platform::Error> failure;
    RecommendedAppAlert::Success success;
    // With withSuccess false, `success` stays empty, so no callback marks a usable answer. The
    // wait below then also ends when recommendApp() is set.
    if (withSuccess) success = [&] { done = true; };
    alert->getAppRecommendWithSuccess(success, [&](const platform::Error& error) {
      failure = error;
      done = true;
    });
    if (!withSuccess) {
      EXPECT_TRUE(world.settle([&] { return done || alert->recommendApp() != nullptr; }));
    } else {
      EXPECT_TRUE(world.settle([&] { return done; }));
    }
    return failure;
  }

  // Members are built in declaration order. The references and copies of the host's members, and
  // then the alert, come after host and world, whose keychain and server they need.
  testing_support::MakerTestHost host;
  testing_support::AdTestWorld world;
  testing_support::MakerServerStandIn& standIn = host.standIn;
  std::shared_ptr<MakerServer> server = host.server;
  std::shared_ptr<testing_support::RecordingURLOpener> opener = host.opener;
  std::shared_ptr<RecommendedAppAlert> alert = std::make_shared<RecommendedAppAlert>(world.keychain, server);
  std::shared_ptr<platform::HeadlessAlertPresenter> presenter = std::make_shared<platform::HeadlessAlertPresenter>();
};

}  // namespace

// A first launch records notFirst and nothing more. Even after 20 seconds there is no request, no
// alert and no event.
TEST_F(RecommendedAppAlertTest, TheFirstLaunchOnlyNotesItself) {
  alert->showPushAds();
  EXPECT_EQ(TQSettingRecode::getSet("notFirst"), "1");
  world.advance(20.0);
  EXPECT_EQ(requests(), 0);
  EXPECT_EQ(alertsShown(), 0u);
  EXPECT_TRUE(events().empty());
}

// A later launch sends one unsigned request and stamps the current time. The alert appears at
// exactly ten seconds, not at 9.9, with the application's name and description, two buttons, no
// cancel button, and event 03_01.
TEST_F(RecommendedAppAlertTest, AUsableAnswerIsOfferedTenSecondsLater) {
  secondLaunch();
  launchWithUsableAnswer();
  EXPECT_EQ(standIn.requests().back(), "/pelumar/op.php?op=getRecommendApp&bid=com.example.gamehost.test");
  EXPECT_EQ((*world.keychain)[RecommendedAppAlert::kStampItem], keychain_stamp::text(world.now()));
  world.advance(9.9);
  EXPECT_EQ(alertsShown(), 0u);
  world.advance(0.1);
  ASSERT_EQ(alertsShown(), 1u);
  EXPECT_EQ(lastAlert().title(), "Puzzle");
  EXPECT_EQ(lastAlert().message(), "Try it");
  EXPECT_EQ(lastAlert().buttonTitles(), (std::vector<std::string>{"不了", "去看看🍀"}));
  EXPECT_EQ(lastAlert().cancelButtonIndex(), platform::AlertView::kNoCancelButton);
  EXPECT_EQ(events(), std::vector<std::string>{"03_01"});
}

// `setting` is written with `value` before the launch; `offered` says whether the alert appears
// ten seconds later.
struct OfferCase {
  const char* name;
  const char* setting;
  const char* value;
  bool offered;
};

class RecommendedAppOfferTest : public RecommendedAppAlertTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(RecommendedAppOfferTest, FlagsAndCountsOfTheApplicationAndTheDayDecide) {
  const auto& c = GetParam();
  secondLaunch();
  TQSettingRecode::set(c.setting, c.value);
  launchWithUsableAnswer();
  world.advance(10.0);
  EXPECT_EQ(alertsShown(), c.offered ? 1u : 0u);
}

// ads_7 is read as a flag: "1", "Yes" and a padded nonzero number block the offer, while "0" and
// "no" do not. A flag for another id has no effect. One decline still allows an offer, and two end
// it. A day marker for the clock's day blocks the offer, and one for the day before does not.
INSTANTIATE_TEST_SUITE_P(
    Settings, RecommendedAppOfferTest,
    testing::Values(OfferCase{"Accepted", "ads_7", "1", false}, OfferCase{"AcceptedAsYes", "ads_7", "Yes", false},
                    OfferCase{"AcceptedAsPaddedNumber", "ads_7", " +007", false},
                    OfferCase{"AcceptedFlagZero", "ads_7", "0", true}, OfferCase{"AcceptedFlagNo", "ads_7", "no", true},
                    OfferCase{"AnotherAppAccepted", "ads_8", "1", true},
                    OfferCase{"DeclinedOnce", "ads_count_7", "1", true},
                    OfferCase{"DeclinedTwice", "ads_count_7", "2", false},
                    OfferCase{"TodayDone", "ads_showAt_2026-3-6", "1", false},
                    OfferCase{"YesterdayDone", "ads_showAt_2026-3-5", "1", true}),
    [](const testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// Accepting sets ads_7 to "1", adds event 03_02 after 03_01, and opens the answer's address once.
TEST_F(RecommendedAppAlertTest, AcceptingRemembersReportsAndOpensTheAddress) {
  secondLaunch();
  launchWithUsableAnswer();
  world.advance(10.0);
  ASSERT_EQ(alertsShown(), 1u);
  lastAlert().pressButton(RecommendedAppAlert::kAcceptButton);
  EXPECT_EQ(TQSettingRecode::getSet("ads_7"), "1");
  EXPECT_EQ(events(), (std::vector<std::string>{"03_01", "03_02"}));
  EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.com/7"});
}

// Each round declines, which counts ads_count_7 up to 1 and then 2.
TEST_F(RecommendedAppAlertTest, DecliningTwiceEndsTheOffersOfThatApplication) {
  secondLaunch();
  for (const char* expected : {"1", "2"}) {
    launchWithUsableAnswer();
    world.advance(10.0);
    ASSERT_TRUE(lastAlert().isVisible());
    lastAlert().pressButton(RecommendedAppAlert::kDeclineButton);
    EXPECT_EQ(TQSettingRecode::getSet("ads_count_7"), expected);
    // 7201 seconds passes the two-hour stamp (exactly 7200 still counts as too early), so the next
    // launch asks again.
    world.main.clock->advance(7201.0);
  }
  // The third launch still requests, making three requests, but two declines end the offers: no
  // third alert and no address opened.
  launchWithUsableAnswer();
  world.advance(10.0);
  EXPECT_EQ(alertsShown(), 2u);
  EXPECT_EQ(requests(), 3);
  EXPECT_EQ(events(), (std::vector<std::string>{"03_01", "03_03", "03_01", "03_03"}));
  EXPECT_TRUE(opener->opened.empty());
}

// A file address still shows the alert, and accepting still records ads_9. The opener is never
// called, and a log line names the refused address.
TEST_F(RecommendedAppAlertTest, AHostileAddressIsNotOpened) {
  standIn.setAnswer(testing_support::MakerServerStandIn::kRecommendApp,
                    R"({"app":{"id":9,"appName":"x","url":"file:///etc/passwd"}})");
  secondLaunch();
  launchWithUsableAnswer();
  world.advance(10.0);
  ASSERT_EQ(alertsShown(), 1u);
  lastAlert().pressButton(RecommendedAppAlert::kAcceptButton);
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_EQ(TQSettingRecode::getSet("ads_9"), "1");
  EXPECT_NE(std::find(world.logs.begin(), world.logs.end(),
                      "Refused address from the maker's server: file:///etc/passwd"),
            world.logs.end());
}

// kLateOnTheSixth is a few seconds before midnight UTC, so the ten-second delay crosses into the
// next day. The marker names the day on which the checks ran, not the day on which the alert
// showed.
TEST_F(RecommendedAppAlertTest, TheDayIsNamedWhenTheChecksRunNotWhenTheAlertShows) {
  world.main.clock->set(kLateOnTheSixth);
  host.nextRandom = 4;  // 4 % 3 == 1: the day is marked
  secondLaunch();
  launchWithUsableAnswer();
  world.advance(10.0);  // past midnight
  ASSERT_EQ(alertsShown(), 1u);
  EXPECT_EQ(TQSettingRecode::getSet("ads_showAt_2026-3-6"), "1");
  EXPECT_FALSE(TQSettingRecode::getSet("ads_showAt_2026-3-7"));
}

// A draw of 5 leaves remainder 2 by 3, so the day gets no marker, but the alert is still shown.
TEST_F(RecommendedAppAlertTest, TwoDrawsInThreeLeaveTheDayOpen) {
  host.nextRandom = 5;
  secondLaunch();
  launchWithUsableAnswer();
  world.advance(10.0);
  ASSERT_EQ(alertsShown(), 1u);
  EXPECT_FALSE(TQSettingRecode::getSet("ads_showAt_2026-3-6"));
}

struct TooEarlyCase {
  const char* name;
  double secondsAgo;
  bool asks;
};

class RecommendedAppStampTest : public RecommendedAppAlertTest, public testing::WithParamInterface<TooEarlyCase> {};

// A stamp up to 7200 seconds old, or one in the future, fails at once with domain "too more" and
// code 404, and sends no request. A stamp 7200.5 seconds old lets the request go out.
TEST_P(RecommendedAppStampTest, WithinTwoHoursOfAUsableAnswerItFailsAtOnceWithTooMore) {
  const auto& c = GetParam();
  world.storeTime(RecommendedAppAlert::kStampItem, c.secondsAgo);
  std::optional<platform::Error> failure;
  // No loop runs before the check, so a too-early failure must arrive synchronously, inside the
  // call.
  alert->getAppRecommendWithSuccess([] {}, [&](const platform::Error& error) { failure = error; });
  if (c.asks) {
    EXPECT_FALSE(failure);
    ASSERT_TRUE(world.settle([&] { return alert->recommendApp() != nullptr; }));
    EXPECT_EQ(requests(), 1);
  } else {
    ASSERT_TRUE(failure) << "before the call returns";
    EXPECT_EQ(failure->domain, "too more");
    EXPECT_EQ(failure->code, 404);
    EXPECT_EQ(requests(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Ages, RecommendedAppStampTest,
                         testing::Values(TooEarlyCase{"OneHour", 3600.0, false},
                                         TooEarlyCase{"ExactlyTwoHours", 7200.0, false},
                                         TooEarlyCase{"TwoHoursAndAHalfSecond", 7200.5, true},
                                         TooEarlyCase{"OneHourInTheFuture", -3600.0, false}),
                         [](const testing::TestParamInfo<TooEarlyCase>& info) { return info.param.name; });

// A null `errorDomain` means the answer must be usable.
struct RecommendAnswerCase {
  const char* name;
  std::string body;
  Fault fault;
  const char* errorDomain;  // none: usable
};

class RecommendedAppAnswerTest : public RecommendedAppAlertTest, public testing::WithParamInterface<RecommendAnswerCase> {};

// Any failure leaves no stamp, so the next launch asks again; a usable answer always stamps.
TEST_P(RecommendedAppAnswerTest, OnlyAnAppObjectIsUsableAndOnlyAUsableAnswerIsStamped) {
  const auto& c = GetParam();
  standIn.setAnswer(testing_support::MakerServerStandIn::kRecommendApp, c.body);
  standIn.setFault(testing_support::MakerServerStandIn::kRecommendApp, c.fault);
  const auto failure = fetch();
  if (c.errorDomain) {
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->domain, c.errorDomain);
    EXPECT_FALSE(world.keychain->has(RecommendedAppAlert::kStampItem)) << "the next launch asks again";
  } else {
    EXPECT_FALSE(failure);
    EXPECT_TRUE(world.keychain->has(RecommendedAppAlert::kStampItem));
  }
}

// "app" must be an object: an id given as text, or missing fields, is still usable. "app" as an
// array or null, or a top-level array, fails with "404". Lone values, nesting too deep, text that
// is not JSON, an empty body and an HTTP error page all fail as "JSON", so a status error is not
// reported by its status. Transport faults fail in the URL error domain.
INSTANTIATE_TEST_SUITE_P(
    Answers, RecommendedAppAnswerTest,
    testing::Values(RecommendAnswerCase{"Usable", kApp7, Fault::None, nullptr},
                    RecommendAnswerCase{"IdAsText", R"({"app":{"id":"12"}})", Fault::None, nullptr},
                    RecommendAnswerCase{"NoNameNoUrl", R"({"app":{}})", Fault::None, nullptr},
                    RecommendAnswerCase{"AppAnArray", R"({"app":[1]})", Fault::None, "404"},
                    RecommendAnswerCase{"AppNull", R"({"app":null})", Fault::None, "404"},
                    RecommendAnswerCase{"TopLevelArray", R"([{"app":{}}])", Fault::None, "404"},
                    // The platform's reader takes an array or an object, no lone value, and only so deep.
                    RecommendAnswerCase{"TopLevelNumber", "7", Fault::None, "JSON"},
                    RecommendAnswerCase{"TopLevelText", R"("app")", Fault::None, "JSON"},
                    RecommendAnswerCase{"TopLevelTrue", "true", Fault::None, "JSON"},
                    RecommendAnswerCase{"TopLevelNull", "null", Fault::None, "JSON"},
                    RecommendAnswerCase{"NestedTooDeep", std::string(1000, '[') + std::string(1000, ']'), Fault::None,
                                        "JSON"},
                    RecommendAnswerCase{"IdAnObject", R"({"app":{"id":{}}})", Fault::None, "404"},
                    RecommendAnswerCase{"IdNull", R"({"app":{"id":null}})", Fault::None, "404"},
                    RecommendAnswerCase{"NotJson", "<html/>", Fault::None, "JSON"},
                    RecommendAnswerCase{"EmptyBody", "", Fault::EmptyBody, "JSON"},
                    RecommendAnswerCase{"HttpErrorPage", "", Fault::HttpError, "JSON"},
                    RecommendAnswerCase{"ClosedConnection", "", Fault::ClosedConnection, platform::kURLErrorDomain},
                    RecommendAnswerCase{"Silent", "", Fault::Silent, platform::kURLErrorDomain}),
    [](const testing::TestParamInfo<RecommendAnswerCase>& info) { return info.param.name; });

// A stamp that could not be read counts as fresh: nothing is asked for, so nothing is stamped on it.
TEST_F(RecommendedAppAlertTest, AStampThatCouldNotBeReadAsksNothing) {
  // Three hours old, this stamp would have expired if it could be read.
  world.storeTime(RecommendedAppAlert::kStampItem, 3 * 3600.0);
  const auto before = world.keychain->items;
  world.keychain->unreadable = {RecommendedAppAlert::kStampItem};
  const auto failure = fetch();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->domain, "too more");
  EXPECT_EQ(requests(), 0);
  // The keychain is unchanged: an unreadable stamp is neither rewritten nor removed.
  EXPECT_EQ(world.keychain->items, before);
}

// The text "12" is read as the number 12.
TEST_F(RecommendedAppAlertTest, AnIdGivenAsTextIsReadAsANumber) {
  standIn.setAnswer(testing_support::MakerServerStandIn::kRecommendApp, R"({"app":{"id":"12"}})");
  EXPECT_FALSE(fetch());
  EXPECT_EQ(alert->recommendApp()->id(), 12);
}

// `count` times the text.
std::string times(std::size_t count, const std::string& text) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// The title gets `count` pieces and the message gets ten times as many.
struct RecommendCutCase {
  const char* name;
  std::string piece;  // one user-perceived character
  std::size_t count;
  std::size_t titleCount;    // what the title keeps
  std::size_t messageCount;  // what the message keeps
};

class RecommendedAppCutTest : public RecommendedAppAlertTest, public testing::WithParamInterface<RecommendCutCase> {};

// The title keeps at most 200 characters and the message at most 2000, unless the byte limits of
// 1024 and 8192 come first. At eight bytes a character that gives 1024 / 8 = 128 and 8192 / 8 =
// 1024. At eighteen bytes it gives 56 (1008 bytes) and 455 (8190 bytes). Three-byte characters
// stay within both byte limits at 200 and 2000.
TEST_P(RecommendedAppCutTest, TheTitleKeeps200CharactersAndTheMessage2000OnACharacterBoundary) {
  const auto& c = GetParam();
  standIn.setAnswer(testing_support::MakerServerStandIn::kRecommendApp,
                    nlohmann::json{{"app",
                                    {{"id", 7},
                                     {"appName", times(c.count, c.piece)},
                                     {"appDesc", times(c.count * 10, c.piece)},
                                     {"url", "https://example.com/7"}}}}
                        .dump());
  secondLaunch();
  launchWithUsableAnswer();
  world.advance(RecommendedAppAlert::kAlertDelaySeconds);
  ASSERT_EQ(alertsShown(), 1u);
  EXPECT_EQ(lastAlert().title(), times(c.titleCount, c.piece));
  EXPECT_EQ(lastAlert().message(), times(c.messageCount, c.piece));
  // Every case with count 201 or 250 cuts both texts and logs once. The case at exactly 200 and
  // 2000 cuts nothing and logs nothing.
  EXPECT_EQ(linesAboutTheAnswer(), c.count == c.titleCount ? 0 : 1) << "one line for both cuts";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RecommendedAppCutTest,
    testing::Values(
        RecommendCutCase{"AsciiUpToTheLimitStays", "a", 200, 200, 2000}, RecommendCutCase{"Ascii", "a", 201, 200, 2000},
        RecommendCutCase{"TwoByteCharacters", "\xc3\xa9", 201, 200, 2000},
        RecommendCutCase{"ThreeByteCharacters", "\xe6\xbc\xa2", 250, 200, 2000},
        RecommendCutCase{"EmojiOutsideTheBasicPlane", "\xf0\x9f\x8d\x80", 201, 200, 2000},
        // Eight bytes a character: 1 KiB and 8 KiB come first.
        RecommendCutCase{"FlagsOfTwoRegionalIndicators", "\xf0\x9f\x87\xaf\xf0\x9f\x87\xb5", 201, 128, 1024},
        RecommendCutCase{"LetterAndCombiningAccent", "e\xcc\x81", 201, 200, 2000},
        // Eighteen bytes a character.
        RecommendCutCase{"FamilyJoinedByZeroWidthJoiners",
                         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 201, 56, 455}),
    [](const testing::TestParamInfo<RecommendCutCase>& info) { return info.param.name; });

// These three escapes are combining marks, two bytes each in UTF-8; kChoseong is three bytes.
const std::string kAcute = "\u0301";
const std::string kCedilla = "\u0327";
const std::string kGraveBelow = "\u0316";
// A leading consonant of Hangul: any number of them make one character.
const std::string kChoseong = "\u1100";

struct RecommendBoundCase {
  const char* name;
  std::string appName;
  std::string appDesc;
  std::string title;    // what the alert shows
  std::string message;  // what the alert shows
};

class RecommendedAppBoundTest : public RecommendedAppAlertTest,
                                public testing::WithParamInterface<RecommendBoundCase> {};

// A run of more than thirty marks in a row keeps its first thirty, whatever their kind. After
// that, the title holds at most 1024 bytes and the message at most 8192, cut only between whole
// characters, or between code points when a single character is over the limit.
TEST_P(RecommendedAppBoundTest, TheAlertKeepsThirtyMarksInARowAndItsBytesBounded) {
  const auto& c = GetParam();
  standIn.setAnswer(
      testing_support::MakerServerStandIn::kRecommendApp,
      nlohmann::json{{"app", {{"id", 7}, {"appName", c.appName}, {"appDesc", c.appDesc}, {"url", "https://a.example"}}}}
          .dump());
  secondLaunch();
  launchWithUsableAnswer();
  world.advance(RecommendedAppAlert::kAlertDelaySeconds);
  ASSERT_EQ(alertsShown(), 1u);
  EXPECT_EQ(lastAlert().title(), c.title);
  EXPECT_EQ(lastAlert().message(), c.message);
  EXPECT_LE(lastAlert().title()->size(), 1024u);
  EXPECT_LE(lastAlert().message()->size(), 8192u);
  const bool cut = c.appName != c.title || c.appDesc != c.message;
  EXPECT_EQ(linesAboutTheAnswer(), cut ? 1 : 0) << "one line for every cut of the answer";
}

// Worked byte counts: "e" with thirty acutes is 61 bytes, so 1024 / 61 keeps 16 and 8192 / 61
// keeps 134. A three-byte character with two acutes is 7 bytes, so 146 fit (1022 bytes). The 342
// choseong are one character of 1026 bytes, so the cut falls between code points at 341 (1023
// bytes). The 2731 choseong are 8193 bytes, cut to 2730.
INSTANTIATE_TEST_SUITE_P(
    Limits, RecommendedAppBoundTest,
    testing::Values(
        RecommendBoundCase{"ThirtyMarksInARowStay", "e" + times(30, kAcute) + "x", "a" + times(30, kAcute),
                           "e" + times(30, kAcute) + "x", "a" + times(30, kAcute)},
        RecommendBoundCase{"TheThirtyFirstMarkIsDropped", "e" + times(31, kAcute) + "x", "a" + times(31, kAcute),
                           "e" + times(30, kAcute) + "x", "a" + times(30, kAcute)},
        // 32 KB of marks, which no cut by characters ever shortens.
        RecommendBoundCase{"SixteenThousandMarksKeepThirty", "Puzzle", "a" + times(16000, kAcute), "Puzzle",
                           "a" + times(30, kAcute)},
        RecommendBoundCase{"MarksAtTheStart", times(40, kAcute) + "ab", times(31, kCedilla) + "c",
                           times(30, kAcute) + "ab", times(30, kCedilla) + "c"},
        RecommendBoundCase{"MarksInTheMiddle", "ab" + times(45, kAcute) + "cd", "x" + times(31, kAcute) + "y",
                           "ab" + times(30, kAcute) + "cd", "x" + times(30, kAcute) + "y"},
        RecommendBoundCase{"MarksAtTheEnd", "ab" + times(35, kCedilla), "Try it" + times(1000, kAcute),
                           "ab" + times(30, kCedilla), "Try it" + times(30, kAcute)},
        RecommendBoundCase{"MarksOfEveryKindCountTogether", "a" + times(20, kAcute) + times(20, kGraveBelow), "Try it",
                           "a" + times(20, kAcute) + times(10, kGraveBelow), "Try it"},
        RecommendBoundCase{"ALetterBetweenTwoRunsStartsAnew", "a" + times(30, kAcute) + "b" + times(30, kAcute),
                           "Try it", "a" + times(30, kAcute) + "b" + times(30, kAcute), "Try it"},
        // 61 bytes a character: 200 characters are 12,200 bytes, and a character is never split.
        RecommendBoundCase{"TheTitleKeeps1024BytesOfWholeCharacters", times(200, "e" + times(30, kAcute)),
                           times(150, "e" + times(30, kAcute)), times(16, "e" + times(30, kAcute)),
                           times(134, "e" + times(30, kAcute))},
        RecommendBoundCase{"ThreeByteCharactersWithAMark", times(200, "\u6f22" + kAcute + kAcute), "Try it",
                           times(146, "\u6f22" + kAcute + kAcute), "Try it"},
        // 1,025 bytes: two characters, then one of 341 three-byte code points.
        RecommendBoundCase{"ACharacterPastTheCutIsLeftWhole", "ab" + times(341, kChoseong), "Try it", "ab", "Try it"},
        RecommendBoundCase{"OneCharacterOverTheLimitIsCutBetweenCodePoints", times(342, kChoseong), "Try it",
                           times(341, kChoseong), "Try it"},
        RecommendBoundCase{"TheMessageKeeps8192BytesOfThreeByteCodePoints", "Puzzle", times(2731, kChoseong), "Puzzle",
                           times(2730, kChoseong)}),
    [](const testing::TestParamInfo<RecommendBoundCase>& info) { return info.param.name; });

struct RecommendTextCase {
  const char* name;
  const char* field;
  std::size_t bytes;
  bool usable;
};

class RecommendedAppTextTest : public RecommendedAppAlertTest, public testing::WithParamInterface<RecommendTextCase> {};

// A url, appIcon or id over 2048 bytes drops the whole application: the fetch fails with "404",
// nothing is kept, and one log line is written. Exactly 2048 bytes is still usable.
TEST_P(RecommendedAppTextTest, ATextOver2048BytesLeavesTheApplicationOut) {
  const auto& c = GetParam();
  nlohmann::json app{{"id", 7}, {"appName", "Puzzle"}, {"url", "https://example.com/7"}};
  app[c.field] = std::string(c.bytes, '1');
  standIn.setAnswer(testing_support::MakerServerStandIn::kRecommendApp, nlohmann::json{{"app", app}}.dump());
  const auto failure = fetch();
  EXPECT_EQ(!failure, c.usable);
  EXPECT_EQ(alert->recommendApp() != nullptr, c.usable);
  if (!c.usable) {
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->domain, "404") << "as an answer without an application";
  }
  EXPECT_EQ(linesAboutTheAnswer(), c.usable ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, RecommendedAppTextTest,
                         testing::Values(RecommendTextCase{"AddressOf2048Bytes", "url", 2048, true},
                                         RecommendTextCase{"AddressOf2049Bytes", "url", 2049, false},
                                         RecommendTextCase{"IconOf2049Bytes", "appIcon", 2049, false},
                                         RecommendTextCase{"IdAsTextOf2049Bytes", "id", 2049, false}),
                         [](const testing::TestParamInfo<RecommendTextCase>& info) { return info.param.name; });

// With no success callback, the answer is kept in recommendApp() but no stamp is written.
TEST_F(RecommendedAppAlertTest, WithoutASuccessCallbackTheAnswerIsKeptButNotStamped) {
  fetch(false);
  ASSERT_NE(alert->recommendApp(), nullptr);
  EXPECT_EQ(alert->recommendApp()->id(), 7);
  EXPECT_FALSE(world.keychain->has(RecommendedAppAlert::kStampItem));
}

}  // namespace gamehost

namespace gamehost {

TEST_F(RecommendedAppAlertTest, TheManagersShowPushAdsOffersThroughItsServer) {
  world.makerServer = server;
  const auto manager = TQAdManager::create(world.services());
  manager->instanceShowPushAds();
  EXPECT_EQ(TQSettingRecode::getSet("notFirst"), "1");
  manager->instanceShowPushAds();
  ASSERT_TRUE(world.settle([&] { return manager->recommendApp() != nullptr; }));
  world.advance(10.0);
  EXPECT_EQ(alertsShown(), 1u);
}

}  // namespace gamehost
