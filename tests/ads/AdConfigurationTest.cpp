/*
 * Checks how AdConfiguration obtains the ad configuration: from a keychain cache stamped within
 * two hours, else from the maker's server, else from the bundle's ad.bin. Each test gets a fresh
 * AdTestWorld, canned server and bundle folder, and load() runs getAdsKey until one of its
 * callbacks reports. Parameterized suites cover cache age, which answers are accepted and stored,
 * failed keychain reads, and apply()'s bounds of 1,000 entries and 2,048-byte texts. The last
 * group drives TQAdManager to show that configuring happens before the first banner is chosen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Deployment.h"
#include "ads/AdConfiguration.h"
#include "ads/TQAdManager.h"
#include "core/TQString.h"
#include "platform/ui/ViewControllerBase.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/ads/KeychainFileHome.h"
#include "tests/ads/OldStoredAnswers.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"

namespace gamehost {

namespace {

using testing_support::CannedReply;

// Three distinct texts, so each assertion can tell which source delivered: the bundle default, a
// server answer, and a cached text carrying an extra "stale" member.
constexpr const char* kDefault = R"({"result":0,"ad":[{"type":2,"zIndex":1}]})";
constexpr const char* kTwoEntries = R"({"result":0,"ad":[{"type":1,"zIndex":5},{"type":2,"zIndex":3}]})";
constexpr const char* kStale = R"({"result":0,"ad":[{"type":1}],"stale":true})";

// A configuration of `count` entries of network A, each numbered by its "zIndex", where the entry
// `longAt` gives its `field` the text `longText`.
std::string numberedEntries(std::size_t count, std::size_t longAt = 0, const char* field = "pid",
                            const std::string& longText = "") {
  // With the defaults no entry gets a long text, because longText is empty; entry i has zIndex i,
  // so the kept zIndices show exactly which entries survived.
  auto ads = nlohmann::json::array();
  for (std::size_t i = 0; i < count; ++i) {
    nlohmann::json entry{{"type", 1}, {"zIndex", i}};
    if (i == longAt && !longText.empty()) entry[field] = longText;
    ads.push_back(entry);
  }
  return nlohmann::json{{"result", 0}, {"ad", ads}}.dump();
}

// The numbers from..to-1, less `without`.
std::vector<int64_t> numbers(int64_t from, int64_t to, std::optional<int64_t> without = std::nullopt) {
  // Comparing with an empty optional is false for every i, so a missing `without` leaves nothing
  // out; numbers(0, 3, 1) gives {0, 2}.
  std::vector<int64_t> kept;
  for (auto i = from; i < to; ++i) {
    if (i != without) kept.push_back(i);
  }
  return kept;
}

// What one call of getAdsKey handed back, and on which thread.
struct Delivery {
  bool called = false;
  std::optional<std::string> text;
  std::optional<platform::Error> error;
  std::thread::id thread;
  // Set only by the Unreadable callback; the other two leave it false through their brace lists.
  bool unreadable = false;
};

// Whether getAdsKey is given a callback for a cache that could not be read.
enum class WithUnreadable { No, Yes };

// The configuration against a canned server on 127.0.0.1, with a bundle whose default the test
// writes or leaves out.
class AdConfigurationTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a fresh maker server pointed at the canned server's root and a bundle rooted
    // in the temporary folder, so nothing carries over between tests.
    world.makerServer = std::make_shared<MakerServer>(server.url(""), world.kBundleIdentifier,
                                                      platform::URLConnection(std::chrono::seconds(2), 64 * 1024));
    world.bundle = std::make_shared<platform::Bundle>(bundleFolder.path());
  }

  [[nodiscard]] std::string requestPath() const {
    // Strips the server's base address, so the canned server is keyed on the path and query alone,
    // such as /fanyi.php?&bid=...&op=ad&sign=...
    return world.makerServer->signedAddress("ad").substr(server.url("").size());
  }
  void answer(CannedReply reply) { server.set(requestPath(), std::move(reply)); }
  void writeDefault(const std::string& text) { testing_support::writeFile(bundleFolder / "ad.bin", text); }
  void cache(const std::string& text, double secondsAgo) {
    world.keychain->items[AdConfiguration::kTextItem] = text;
    // The stamp is written secondsAgo before the world's clock, so a negative value puts it in the
    // future.
    world.storeTime(AdConfiguration::kStampItem, secondsAgo);
  }
  [[nodiscard]] AdConfiguration configuration() const {
    // Built from the fixture's keychain member rather than the world's, so a test can swap in
    // another keychain before loading.
    return AdConfiguration(keychain, world.makerServer, world.bundle);
  }
  // Calls getAdsKey and runs the main loop until a callback has run.
  Delivery load(WithUnreadable withUnreadable = WithUnreadable::No) {
    // Held by a shared pointer, so each callback's copy keeps it alive whenever the configuration
    // calls back.
    auto delivery = std::make_shared<Delivery>();
    AdConfiguration::Unreadable unreadable;
    // Left empty for No, so getAdsKey then receives an Unreadable callback with no target.
    if (withUnreadable == WithUnreadable::Yes) {
      unreadable = [delivery](const platform::Error& error) {
        *delivery = {true, std::nullopt, error, std::this_thread::get_id(), true};
      };
    }
    configuration().getAdsKey(
        [delivery](const std::string& text) {
          *delivery = {true, text, std::nullopt, std::this_thread::get_id()};
        },
        [delivery](const std::optional<platform::Error>& error) {
          *delivery = {true, std::nullopt, error, std::this_thread::get_id()};
        },
        unreadable);
    EXPECT_FALSE(delivery->called) << "never before getAdsKey returns";
    EXPECT_TRUE(world.settle([&] { return delivery->called; }));
    return *delivery;
  }
  [[nodiscard]] int requests() const { return server.hits(requestPath()); }
  [[nodiscard]] std::string stamp() const { return (*world.keychain)[AdConfiguration::kStampItem]; }
  [[nodiscard]] std::string stampNow() const { return keychain_stamp::text(world.now()); }

  testing_support::AdTestWorld world;
  std::shared_ptr<AdKeychain> keychain = world.keychain;
  testing_support::CannedHttpServer server;
  testing_support::TempDir bundleFolder;
};

}  // namespace

TEST_F(AdConfigurationTest, TheRequestIsTheSignedAdOperationForTheBundle) {
  EXPECT_EQ(world.makerServer->signedAddress("ad"),
            server.url("/fanyi.php?&bid=com.example.gamehost.test&op=ad&sign=") +
                TQString::md5Encode(std::string("com.example.gamehost.test") + deployment::kSignKey + "ad" +
                                    deployment::kSignKey));
}

struct CacheCase {
  const char* name;
  std::optional<double> secondsAgo;  // none: no stamp at all
  bool asks;
};

class AdConfigurationCacheTest : public AdConfigurationTest, public testing::WithParamInterface<CacheCase> {};

TEST_P(AdConfigurationCacheTest, AStampOfMoreThanTwoHoursAgoAsksTheServer) {
  const auto& c = GetParam();
  // The cached text differs from the server's answer, so the delivered text shows whether the
  // cache was used.
  world.keychain->items[AdConfiguration::kTextItem] = kStale;
  if (c.secondsAgo) world.storeTime(AdConfiguration::kStampItem, *c.secondsAgo);
  answer(CannedReply::ok(kTwoEntries));

  const auto delivery = load();
  EXPECT_EQ(requests(), c.asks ? 1 : 0);
  EXPECT_EQ(delivery.text, c.asks ? kTwoEntries : kStale);
  EXPECT_EQ(delivery.thread, std::this_thread::get_id()) << "on the main thread";
}

// The boundary is strict: exactly 7,200 seconds is still fresh and 7,200.5 is not; a stamp in the
// future counts as fresh, and no stamp at all asks.
INSTANTIATE_TEST_SUITE_P(Ages, AdConfigurationCacheTest,
                         testing::Values(CacheCase{"OneHour", 3600.0, false},
                                         CacheCase{"ExactlyTwoHours", 7200.0, false},
                                         CacheCase{"TwoHoursAndAHalfSecond", 7200.5, true},
                                         CacheCase{"OneHourInTheFuture", -3600.0, false},
                                         CacheCase{"NoStamp", std::nullopt, true}),
                         [](const testing::TestParamInfo<CacheCase>& info) { return info.param.name; });

TEST_F(AdConfigurationTest, AFreshCacheWithoutTextFailsWithNoErrorAndNoRequest) {
  // A fresh stamp alone decides: an empty cached text is not refetched, and no bundle default
  // exists in this test to stand in.
  cache("", 60.0);
  const auto delivery = load();
  EXPECT_FALSE(delivery.text);
  EXPECT_FALSE(delivery.error);
  EXPECT_EQ(requests(), 0);
}

struct AnswerCase {
  const char* name;
  CannedReply reply;
  bool accepted;
};

class AdConfigurationAnswerTest : public AdConfigurationTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AdConfigurationAnswerTest, AnAcceptedAnswerReplacesTheCacheElseTheBundleDefaultFillsAnEmptyOne) {
  const auto& c = GetParam();
  writeDefault(kDefault);
  answer(c.reply);
  // Moving the clock by 123 seconds makes stampNow differ from the starting time, so the stamp
  // check proves the stamp carries the time of this load.
  world.main.clock->advance(123.0);

  const auto delivery = load();
  // Takes the body out of the raw canned reply by skipping past the blank line that ends its
  // headers, so an accepted answer is compared byte for byte with what was sent.
  const std::string body = c.reply.pieces.front().substr(c.reply.pieces.front().find("\r\n\r\n") + 4);
  // No cache exists here, so a rejected answer leads to the bundle default being stored and
  // delivered; both outcomes restamp the cache.
  const std::string expected = c.accepted ? body : kDefault;
  EXPECT_EQ(delivery.text, expected);
  EXPECT_EQ((*world.keychain)[AdConfiguration::kTextItem], expected);
  EXPECT_EQ(stamp(), stampNow());
}

TEST_P(AdConfigurationAnswerTest, AnUnacceptedAnswerLeavesAStaleCacheAndItsStamp) {
  const auto& c = GetParam();
  writeDefault(kDefault);
  // 9,000 seconds is two and a half hours, stale enough that the server is asked.
  cache(kStale, 9000.0);
  const auto staleStamp = stamp();
  answer(c.reply);

  const auto delivery = load();
  EXPECT_EQ(delivery.text == kStale, !c.accepted);
  EXPECT_EQ(stamp() == staleStamp, !c.accepted);
}

// The cases show acceptance hangs on "ad" being a non-empty array or object in parseable UTF-8
// JSON: result 1 and status 500 are accepted, while an empty, missing, null or text "ad", a
// top-level array, HTML, an empty body, invalid UTF-8 and a plain 502 page are not.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdConfigurationAnswerTest,
    testing::Values(AnswerCase{"ResultZero", CannedReply::ok(kTwoEntries), true},
                    AnswerCase{"ResultOneIsCachedToo", CannedReply::ok(R"({"result":1,"ad":[{"type":1}]})"), true},
                    AnswerCase{"AdAsANonEmptyObject", CannedReply::ok(R"({"result":0,"ad":{"a":1}})"), true},
                    AnswerCase{"ErrorStatusWithConfigurationBody", CannedReply::withStatus(500, kTwoEntries), true},
                    AnswerCase{"AdEmpty", CannedReply::ok(R"({"result":0,"ad":[]})"), false},
                    AnswerCase{"AdMissing", CannedReply::ok(R"({"result":0})"), false},
                    AnswerCase{"AdNull", CannedReply::ok(R"({"result":0,"ad":null})"), false},
                    AnswerCase{"AdAText", CannedReply::ok(R"({"result":0,"ad":"x"})"), false},
                    AnswerCase{"TopLevelArray", CannedReply::ok(R"([{"ad":[1]}])"), false},
                    AnswerCase{"NotJson", CannedReply::ok("<html>maintenance</html>"), false},
                    AnswerCase{"EmptyBody", CannedReply::ok(""), false},
                    AnswerCase{"NotUtf8", CannedReply::ok("{\"ad\":[\"\xff\"]}"), false},
                    AnswerCase{"ErrorPage", CannedReply::withStatus(502, "Bad Gateway"), false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(AdConfigurationTest, NoNetworkOnTheFirstLaunchStoresTheBundleDefaultAsAFreshCache) {
  writeDefault(kDefault);
  // A maker server with no listener plays a first launch without network; requests() counts only
  // the canned server, so this phase adds nothing to it.
  world.makerServer = std::make_shared<MakerServer>(world.noServer.url(""), world.kBundleIdentifier);

  EXPECT_EQ(load().text, kDefault);
  EXPECT_EQ(stamp(), stampNow());

  world.main.clock->advance(3600.0);
  EXPECT_EQ(load().text, kDefault) << "an hour later, from the cache";
  // The clock is now three hours past the stamp, beyond the two-hour freshness, so the next load
  // goes to the restored server.
  world.main.clock->advance(7200.0);
  answer(CannedReply::ok(kTwoEntries));
  world.makerServer = std::make_shared<MakerServer>(server.url(""), world.kBundleIdentifier);
  EXPECT_EQ(load().text, kTwoEntries) << "three hours later, asked again";
  EXPECT_EQ(requests(), 1);
}

TEST_F(AdConfigurationTest, NoNetworkAndNoDefaultFailsWithTheTransportError) {
  world.makerServer = std::make_shared<MakerServer>(world.noServer.url(""), world.kBundleIdentifier);
  const auto delivery = load();
  EXPECT_FALSE(delivery.text);
  ASSERT_TRUE(delivery.error);
  EXPECT_EQ(delivery.error->domain, platform::kURLErrorDomain);
  EXPECT_EQ(delivery.error->code, static_cast<long>(platform::URLErrorCode::CannotConnect));
  EXPECT_FALSE(world.keychain->has(AdConfiguration::kTextItem));
}

TEST_F(AdConfigurationTest, AnAnswerThatIsNotConfigurationWithoutCacheOrDefaultFailsWithNoError) {
  // A top-level array is not a configuration; with no cache and no default to fall back on, the
  // failure carries no error.
  answer(CannedReply::ok("[]"));
  const auto delivery = load();
  EXPECT_FALSE(delivery.text);
  EXPECT_FALSE(delivery.error);
}

struct FailedReadCase {
  const char* name;
  std::set<std::string> unreadable;
  WithUnreadable withUnreadable;
  int requests;
  std::optional<std::string> text;  // delivered; none when the delivery failed
  bool reportedUnreadable;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FailedReadCase& c, std::ostream* out) { *out << c.name; }

class AdConfigurationFailedReadTest : public AdConfigurationTest, public testing::WithParamInterface<FailedReadCase> {};

// A cache that could not be read was taken for an empty one: the bundle's default was stored over it
// and stamped fresh for two hours.
TEST_P(AdConfigurationFailedReadTest, AReadThatFailedStoresNothing) {
  const auto& c = GetParam();
  // A three-hour-old stamp makes the cache stale and "<html/>" is a rejected answer, so only the
  // cached text or the default could be delivered.
  cache(kTwoEntries, 3 * 3600.0);
  writeDefault(kDefault);
  answer(CannedReply::ok("<html/>"));
  world.keychain->unreadable = c.unreadable;
  const auto before = world.keychain->items;

  const auto delivery = load(c.withUnreadable);
  EXPECT_EQ(requests(), c.requests);
  // Whatever fails to read, no item may be written: neither the default nor a new stamp.
  EXPECT_EQ(world.keychain->items, before);
  EXPECT_EQ(delivery.text, c.text);
  EXPECT_EQ(delivery.unreadable, c.reportedUnreadable);
  if (!c.text) {
    ASSERT_TRUE(delivery.error) << "the keychain's error";
    EXPECT_EQ(delivery.error->domain, "keychain");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, AdConfigurationFailedReadTest,
    testing::Values(
        // A stamp that could not be read counts as fresh: no request, the cache as it is.
        FailedReadCase{"Stamp", {AdConfiguration::kStampItem}, WithUnreadable::No, 0, kTwoEntries, false},
        FailedReadCase{"Text", {AdConfiguration::kTextItem}, WithUnreadable::No, 1, std::nullopt, false},
        FailedReadCase{
            "TextReportedAsUnreadable", {AdConfiguration::kTextItem}, WithUnreadable::Yes, 1, std::nullopt, true},
        FailedReadCase{"Both",
                       {AdConfiguration::kStampItem, AdConfiguration::kTextItem},
                       WithUnreadable::Yes,
                       0,
                       std::nullopt,
                       true}),
    [](const testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

// The same against the keychain file itself, held by another process for the whole call.
TEST_F(AdConfigurationTest, ACacheThatAnotherProcessHoldsIsNeitherOverwrittenNorRestamped) {
  testing_support::KeychainFileHome home;
  // The fixture's configuration() reads this member, so the load below goes through the
  // file-backed keychain.
  keychain = home.keychain;
  // Three hours old, so the load asks the server before it turns to the cache.
  const std::string stale = keychain_stamp::text(world.now() - 3 * 3600.0);
  ASSERT_TRUE(
      home.keychain->setItems({{AdConfiguration::kTextItem, kTwoEntries}, {AdConfiguration::kStampItem, stale}}).ok());
  writeDefault(kDefault);
  answer(CannedReply::ok("<html/>"));

  testing_support::HeldDatabaseLock other(home.file());
  ASSERT_TRUE(other.held());
  const auto delivery = load();
  // Released before the checks, which read the same file.
  other.release();
  EXPECT_FALSE(delivery.text);
  EXPECT_TRUE(delivery.error);
  const auto cached = home.keychain->getItems({AdConfiguration::kTextItem, AdConfiguration::kStampItem});
  ASSERT_TRUE(cached.ok());
  EXPECT_EQ(cached.value(), (std::vector<AdKeychain::Text>{kTwoEntries, stale}));
  EXPECT_EQ(home.inFile(AdConfiguration::kTextItem), kTwoEntries);
}

TEST_F(AdConfigurationTest, ALostStoreDeliversWhatTheKeychainStillHolds) {
  cache(kStale, 9000.0);
  // With every store failing, the fresh answer never reaches the keychain, and the delivery
  // follows the keychain rather than the server's body.
  world.keychain->failStores = true;
  answer(CannedReply::ok(kTwoEntries));
  EXPECT_EQ(load().text, kStale) << "read back, not the body";
}

struct ApplyCase {
  const char* name;
  const char* text;
  std::vector<int64_t> types;  // of the entries appended, in order
};

class AdConfigurationApplyTest : public testing::TestWithParam<ApplyCase> {};

TEST_P(AdConfigurationApplyTest, OnlyAResultOfZeroAppendsItsEntries) {
  const auto& c = GetParam();
  TQAdInfoService infos;
  infos.infos().push_back(TQAdInfo::initWithDefault());
  AdConfiguration::apply(c.text, infos);
  std::vector<int64_t> types;
  // Starting at index 1 skips the entry placed before apply, so types lists only what apply added.
  for (std::size_t i = 1; i < infos.infos().size(); ++i) types.push_back(infos.infos()[i]->type());
  EXPECT_EQ(types, c.types) << "appended after the entry already there";
}

// The cases show 0.5 and false treated like 0, while 1, the text "0", null or a missing result add
// nothing; a number element gives an entry of type 0, and an object "ad" gives one type-0 entry
// per name whatever its value.
INSTANTIATE_TEST_SUITE_P(
    Texts, AdConfigurationApplyTest,
    testing::Values(ApplyCase{"ResultZero", kTwoEntries, {1, 2}},
                    ApplyCase{"ResultZeroPointFive", R"({"result":0.5,"ad":[{"type":1}]})", {1}},
                    ApplyCase{"ResultFalse", R"({"result":false,"ad":[{"type":1}]})", {1}},
                    ApplyCase{"ResultOne", R"({"result":1,"ad":[{"type":1}]})", {}},
                    ApplyCase{"ResultTextZero", R"({"result":"0","ad":[{"type":1}]})", {}},
                    ApplyCase{"ResultMissing", R"({"ad":[{"type":1}]})", {}},
                    ApplyCase{"ResultNull", R"({"result":null,"ad":[{"type":1}]})", {}},
                    ApplyCase{"AdMissing", R"({"result":0})", {}},
                    ApplyCase{"AdANumber", R"({"result":0,"ad":7})", {}},
                    ApplyCase{"AnElementThatIsANumber", R"({"result":0,"ad":[3,{"type":2}]})", {0, 2}},
                    ApplyCase{"AdAnObjectGivesAZeroRecordPerName", R"({"result":0,"ad":{"x":{"type":1},"y":2}})", {0, 0}},
                    ApplyCase{"NotJson", "nonsense", {}}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

struct BoundCase {
  const char* name;
  std::string text;
  std::vector<int64_t> zIndices;  // of the entries appended, in order
  bool logged;
};

class AdConfigurationBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(AdConfigurationBoundTest, TheFirstThousandEntriesCountLessThoseWithATextOver2048Bytes) {
  const auto& c = GetParam();
  const testing_support::LogLines log;
  TQAdInfoService infos;
  AdConfiguration::apply(c.text, infos);
  std::vector<int64_t> zIndices;
  for (const auto& info : infos.infos()) zIndices.push_back(info->zIndex());
  EXPECT_EQ(zIndices, c.zIndices);
  EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u) << "one line for the whole cut";
}

const std::string k2048Bytes(2048, 'p');
const std::string k2049Bytes(2049, 'p');
// 1,025 characters, 2,049 bytes.
const std::string k2049BytesOfTwoByteCharacters = [] {
  std::string text;
  for (int i = 0; i < 1024; ++i) text += "\xc3\xa9";
  return text + "x";
}();

// The cut comes first and long texts are dropped from what remains: 5,000 entries with entry 3 too
// long leave 999, zIndex 0 to 999 without 3, not a thousand, and still one log line.
INSTANTIATE_TEST_SUITE_P(
    Limits, AdConfigurationBoundTest,
    testing::Values(
        BoundCase{"AThousandEntriesAllCount", numberedEntries(1000), numbers(0, 1000), false},
        BoundCase{"AThousandAndOneKeepTheFirstThousand", numberedEntries(1001), numbers(0, 1000), true},
        BoundCase{"FiveThousandKeepTheFirstThousand", numberedEntries(5000, 3, "pid", k2049Bytes),
                  numbers(0, 1000, 3), true},
        BoundCase{"APidOf2048BytesStays", numberedEntries(3, 1, "pid", k2048Bytes), numbers(0, 3), false},
        BoundCase{"APidOf2049BytesLeavesItsEntryOut", numberedEntries(3, 1, "pid", k2049Bytes), numbers(0, 3, 1),
                  true},
        BoundCase{"BytesCountNotCharacters", numberedEntries(3, 1, "pid", k2049BytesOfTwoByteCharacters),
                  numbers(0, 3, 1), true},
        BoundCase{"AnGagMacUs4736Ekcdj", numberedEntries(3, 2, "appKey", k2049Bytes), numbers(0, 2), true},
        BoundCase{"ANumberGivenAsATextOf2049Bytes", numberedEntries(3, 0, "limit", std::string(2049, '0')),
                  numbers(1, 3), true},
        BoundCase{"AnIgnoredMemberOf2049Bytes", numberedEntries(3, 0, "note", k2049Bytes), numbers(0, 3), false},
        BoundCase{"AnObjectOf1001NamesGivesAThousandZeroEntries",
                  [] {
                    // An object "ad" gives one zero entry per name and is bounded like a list:
                    // 1,001 names give 1,000 entries.
                    nlohmann::json ads = nlohmann::json::object();
                    for (int i = 0; i < 1001; ++i) ads["n" + std::to_string(i)] = i;
                    return nlohmann::json{{"result", 0}, {"ad", ads}}.dump();
                  }(),
                  std::vector<int64_t>(1000, 0), true}),
    [](const testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST_F(AdConfigurationTest, WhatIsCachedIsTheBoundedListWithTheResultAlone) {
  // 1,002 entries, entry 3 with a 2,049-byte pid, and a 4,000-byte top-level note: the cache must
  // keep only result and the 999 surviving entries.
  auto body = nlohmann::json::parse(numberedEntries(1002, 3, "pid", k2049Bytes));
  body["note"] = std::string(4000, 'n');
  answer(CannedReply::ok(body.dump()));
  const auto delivery = load();

  auto kept = nlohmann::json::parse(numberedEntries(1000));
  // erase(3) removes array position 3, which is the entry with zIndex 3.
  kept["ad"].erase(3);
  const auto cached = (*world.keychain)[AdConfiguration::kTextItem];
  EXPECT_EQ(nlohmann::json::parse(cached), kept);
  // Position 1 is just after the opening brace, so result is the first member of the stored text.
  EXPECT_EQ(cached.find("\"result\""), 1u) << "the result first, as the server writes it";
  EXPECT_EQ(delivery.text, cached);
  EXPECT_EQ(stamp(), stampNow());
}

std::string cachedTextOf(std::size_t bytes) {
  return testing_support::paddedAnswer(R"({"result":0,"ad":[{"type":1,"zIndex":7}],)", bytes);
}

TEST_F(AdConfigurationTest, ACacheOverOneMebibyteReadsAsAbsent) {
  for (const auto& c : testing_support::kOldStoredAnswers) {
    // Cleared for each case, so each case's log count stands alone.
    world.logs.clear();
    // A 60-second stamp keeps every case fresh, so an oversize text is never refetched and reads
    // as an empty cache: no text, no error, one log line.
    cache(cachedTextOf(c.bytes), 60.0);
    const auto delivery = load();
    EXPECT_EQ(delivery.text.has_value(), c.readable) << c.name;
    EXPECT_FALSE(delivery.error) << c.name << ": as an empty cache";
    EXPECT_EQ(world.logs.size(), c.readable ? 0u : 1u) << c.name;
    EXPECT_EQ(requests(), 0) << c.name;
  }
}

TEST_F(AdConfigurationTest, TheBundleDefaultTakesThePlaceOfACacheOverOneMebibyte) {
  writeDefault(kDefault);
  // (1 << 20) + 1 is 1,048,577 bytes, one over a mebibyte, and 9,000 seconds makes it stale; the
  // empty-list answer is rejected, so the default replaces the oversize text.
  cache(cachedTextOf((1 << 20) + 1), 9000.0);
  answer(CannedReply::ok(R"({"result":0,"ad":[]})"));
  const auto delivery = load();
  EXPECT_EQ(delivery.text, kDefault);
  EXPECT_EQ((*world.keychain)[AdConfiguration::kTextItem], kDefault);
  EXPECT_EQ(stamp(), stampNow());
}

// The manager between the game screen and the configuration.
class AdConfigurationManagerTest : public AdConfigurationTest {
 protected:
  void show(const std::shared_ptr<TQAdManager>& manager) {
    manager->setRootViewController(root);
    manager->configureThenShowAdsBannerAtView(root->view());
  }

  std::shared_ptr<platform::ViewControllerBase> root = std::make_shared<platform::ViewControllerBase>();
};

TEST_F(AdConfigurationManagerTest, TheServersEntriesAreAppendedBeforeTheFirstContainerChooses) {
  answer(CannedReply::ok(kTwoEntries));
  const auto manager = TQAdManager::create(world.services());
  show(manager);
  // Nothing is shown synchronously: the configuration arrives later on the main loop, and the
  // banner waits for it.
  EXPECT_EQ(manager->currentBannerView(), nullptr) << "not before the configuration";
  ASSERT_TRUE(world.settle([&] { return manager->currentBannerView() != nullptr; }));
  // The list holds just the server's two entries; the default entry appears only when nothing
  // usable arrives, as in the last test.
  ASSERT_EQ(world.infoService->infos().size(), 2u);
  EXPECT_EQ(manager->currentBannerView()->adInfo(), world.infoService->infos()[0]) << "the higher priority";
  EXPECT_EQ(manager->currentBannerView()->superview(), root->view());
}

TEST_F(AdConfigurationManagerTest, TwoShowsBeforeTheConfigurationLandsAppendItsEntriesOnce) {
  // A fresh cache means no request is needed, and both shows are issued before the main loop runs.
  cache(kTwoEntries, 60.0);
  const auto manager = TQAdManager::create(world.services());
  show(manager);
  show(manager);
  world.main.loop->runUntilIdle();
  // Two, not four: the second show does not append the same entries again.
  EXPECT_EQ(world.infoService->infos().size(), 2u);
}

TEST_F(AdConfigurationManagerTest, AHugeCachedConfigurationIsBoundedToo) {
  cache(numberedEntries(5000), 60.0);
  const auto manager = TQAdManager::create(world.services());
  show(manager);
  ASSERT_TRUE(world.settle([&] { return manager->currentBannerView() != nullptr; }));
  EXPECT_EQ(world.infoService->infos().size(), 1000u);
  EXPECT_EQ(world.infoService->infos().back()->zIndex(), 999);
  EXPECT_EQ(requests(), 0) << "from the cache";
  EXPECT_EQ(world.logs, std::vector<std::string>{"The maker's server's ad configuration: kept the first 1000 of 5000"});
}

TEST_F(AdConfigurationManagerTest, AListAlreadyFilledShowsAtOnceWithoutTouchingTheCache) {
  // A list already holding an entry skips configuration entirely: the banner appears synchronously
  // and the keychain gains no stamp.
  world.addEntry(nlohmann::json{{"type", 1}});
  const auto manager = TQAdManager::create(world.services());
  show(manager);
  EXPECT_NE(manager->currentBannerView(), nullptr);
  EXPECT_FALSE(world.keychain->has(AdConfiguration::kStampItem));
  EXPECT_EQ(requests(), 0);
}

TEST_F(AdConfigurationManagerTest, AnUnusableAnswerWithoutCacheOrDefaultStillShowsTheDefaultEntry) {
  // An empty list is a rejected answer, and with no cache or default the manager falls back to its
  // single default entry, whose pid is the deployment's ad unit.
  answer(CannedReply::ok(R"({"result":0,"ad":[]})"));
  const auto manager = TQAdManager::create(world.services());
  show(manager);
  ASSERT_TRUE(world.settle([&] { return manager->currentBannerView() != nullptr; }));
  ASSERT_EQ(world.infoService->infos().size(), 1u);
  EXPECT_EQ(world.infoService->infos()[0]->pid(), deployment::kAdUnitId);
}

}  // namespace gamehost
