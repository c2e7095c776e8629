/*
 * Tests the ad container: how it picks one ad entry by priority, per-type show limit and time
 * window, and how it counts shows and clicks into the keychain. They also cover reading those
 * counts in one batch, placing the container, and passing loads and failures on to its delegate.
 * Every test builds an AdTestWorld whose fake keychain, clock, entry list and adapter factory are
 * handed to the container through `services()`. A RecordingAdViewDelegate, or the fake adapter
 * driven by `receive`, `click` and `fail`, records what the container did so the test can compare
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ads/TQAdView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/ads/RecordingAdViewDelegate.h"
#include "tests/support/CommaLocale.h"

namespace gamehost {

namespace {

using nlohmann::json;
using platform::Rect;
using testing_support::FakeAdAdapter;
using Operation = TQAdViewDelegate::Operation;

// Adapter kinds a world can make when a case names no narrower set; a world built without one of
// them cannot make that kind.
constexpr const char* kAllKinds[] = {"AdmobAdapter", "BaiduAdAdapter", "TQMyAdAdapter"};

// One stored show window for a type: its start is stored `secondsAgo` before the world's clock
// (negative puts it in the future) with `count` shows so far.
struct StoredWindow {
  int type;
  double secondsAgo;
  long count;
};

// One run of the choice test: the entry list, the windows stored before the container is made, and
// what the container should pick, make and leave in the keychain.
struct ChoiceCase {
  const char* name;
  std::vector<json> entries;
  std::vector<StoredWindow> windows;
  int chosen;                                          // index into the list after the container was made; -1 for none
  const char* adapter;                                 // the kind made; "" for none
  std::map<std::string, std::string> itemsAfter = {};  // keychain items as the container leaves them
  // Kinds the world can make; a case drops one to show that an entry needing it is skipped or that
  // no container can be filled.
  std::set<std::string> kinds = {std::begin(kAllKinds), std::end(kAllKinds)};
};

// gtest prints a failing parameter with this, so the report shows the case name rather than raw
// bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class TQAdViewChoiceTest : public testing::TestWithParam<ChoiceCase> {};

class TQAdViewTest : public testing::Test {
 protected:
  // Fresh world per test; tests that need several containers or worlds in a loop build their own.
  testing_support::AdTestWorld world;
  // Shared so `setDelegate` can hold it; the placement test swaps in a new one per case so reports
  // don't mix.
  std::shared_ptr<testing_support::RecordingAdViewDelegate> delegate =
      std::make_shared<testing_support::RecordingAdViewDelegate>();

  // A container as the ad manager makes one: made, then given its delegate.
  std::shared_ptr<TQAdView> makeContainer(int64_t position = TQAdView::kBottomCentre) {
    // The delegate is set only after construction, which is when a failure of the first load is
    // reported (see the first-load failure test).
    auto container = TQAdView::initWithType(TQAdView::kBannerType, position, nullptr, world.services());
    container->setDelegate(delegate);
    return container;
  }
  // The adapter the world made last, so after a second container is made this drives the newest
  // one.
  std::shared_ptr<FakeAdAdapter> adapter() const { return world.lastAdapter(); }
};

// Flattens the keychain as "name=value " pairs for failure messages; the map keeps them in key
// order, so the text is stable.
std::string itemsText(const std::map<std::string, std::string>& items) {
  std::string text;
  for (const auto& [name, value] : items) text += name + "=" + value + " ";
  return text;
}

}  // namespace

TEST_P(TQAdViewChoiceTest, ChoosesTheEligibleEntryOfHighestPriority) {
  const auto& c = GetParam();
  // A world of its own, so the case's narrower set of kinds limits what can be made.
  testing_support::AdTestWorld world(c.kinds);
  for (const auto& entry : c.entries) world.addEntry(entry);
  for (const auto& window : c.windows) world.storeWindow(window.type, window.secondsAgo, window.count);

  const auto container =
      TQAdView::initWithType(TQAdView::kBannerType, TQAdView::kBottomCentre, nullptr, world.services());

  // Read after construction: with an empty list the container adds a default entry, and `chosen`
  // indexes that longer list.
  const auto& infos = world.infoService->infos();
  // No entry chosen does not mean no adapter: the cases expect the house kind to be made in its
  // place when one exists.
  if (c.chosen < 0) {
    EXPECT_EQ(container->adInfo(), nullptr);
  } else {
    ASSERT_LT(static_cast<size_t>(c.chosen), infos.size());
    EXPECT_EQ(container->adInfo(), infos[c.chosen]) << "chose entry " << c.chosen;
  }
  // An empty name means no kind could be made at all, so no adapter is kept and the world made
  // nothing.
  if (std::string(c.adapter).empty()) {
    EXPECT_EQ(container->adAdapter(), nullptr);
    EXPECT_TRUE(world.made.empty());
  } else {
    ASSERT_EQ(world.made.size(), 1u);
    EXPECT_EQ(world.made[0]->name, c.adapter);
    EXPECT_EQ(container->adAdapter(), world.made[0]);
    // Construction loads the adapter exactly once and makes the container its delegate.
    EXPECT_EQ(world.made[0]->loads, 1);
    EXPECT_EQ(world.made[0]->delegate(), container);
  }
  // The container stays hidden until an ad is received.
  EXPECT_TRUE(container->isHidden());
  // Only the items a case lists are checked; `operator[]` yields the stored text for comparison.
  for (const auto& [name, value] : c.itemsAfter) {
    EXPECT_EQ((*world.keychain)[name], value) << name << " in " << itemsText(world.keychain->items);
  }
}

// Type 1 makes AdmobAdapter and type 2 BaiduAdAdapter; other types make nothing. Higher zIndex
// wins, ties go to the later entry, and a missing zIndex ties with zero. The expected stamps show
// the clock at 1800000000. A window 100 s old with count 3 at limit 3 blocks its entry and is
// kept. One exactly 86400 s old is reset to 0 and stamped now. One starting 100 s ahead stays. In
// the shared-count case, count 10 blocks the limit-10 entry but not the limit-100 one, so index 1
// wins.
INSTANTIATE_TEST_SUITE_P(
    Entries, TQAdViewChoiceTest,
    testing::Values(
        ChoiceCase{"EmptyListTakesTheDefaultEntry", {}, {}, 0, "AdmobAdapter"},
        ChoiceCase{"EqualPrioritiesTakeTheLast",
                   {json{{"type", 1}, {"zIndex", 5}}, json{{"type", 2}, {"zIndex", 5}}},
                   {},
                   1,
                   "BaiduAdAdapter"},
        ChoiceCase{"EqualPrioritiesOfZeroTakeTheLast", {json{{"type", 2}}, json{{"type", 1}}}, {}, 1, "AdmobAdapter"},
        ChoiceCase{"HigherPriorityFirst",
                   {json{{"type", 2}, {"zIndex", 7}}, json{{"type", 1}, {"zIndex", 5}}},
                   {},
                   0,
                   "BaiduAdAdapter"},
        ChoiceCase{"NegativePriorityIsNeverChosen", {json{{"type", 1}, {"zIndex", -1}}}, {}, -1, "TQMyAdAdapter"},
        ChoiceCase{"TypesOfNoNetworkAreNeverChosen",
                   {json{{"type", 3}, {"zIndex", 9}}, json{{"type", 0}}, json{{"type", 9}}, json("not an object")},
                   {},
                   -1,
                   "TQMyAdAdapter"},
        ChoiceCase{"AtItsLimitInARunningWindow",
                   {json{{"type", 1}, {"limit", 3}}},
                   {{1, 100.0, 3}},
                   -1,
                   "TQMyAdAdapter",
                   {{"adShowCount_1", "3"}}},
        ChoiceCase{"AtItsLimitInAWindowOfExactlyOneDayStartsAfresh",
                   {json{{"type", 1}, {"limit", 3}}},
                   {{1, 86400.0, 3}},
                   0,
                   "AdmobAdapter",
                   {{"adShowCount_1", "0"}, {"adShowTimeInterval_1", "1800000000.000000"}}},
        ChoiceCase{"AWindowStartingInTheFutureIsNotReset",
                   {json{{"type", 1}, {"limit", 3}}},
                   {{1, -100.0, 3}},
                   -1,
                   "TQMyAdAdapter",
                   {{"adShowCount_1", "3"}, {"adShowTimeInterval_1", "1800000100.000000"}}},
        ChoiceCase{"NoStoredStartStartsAWindowWithTheCountAtZero",
                   {json{{"type", 2}, {"limit", 5}}},
                   {},
                   0,
                   "BaiduAdAdapter",
                   {{"adShowCount_2", "0"}, {"adShowTimeInterval_2", "1800000000.000000"}}},
        ChoiceCase{"NegativeLimitIsNeverChosen", {json{{"type", 1}, {"limit", -1}}}, {}, -1, "TQMyAdAdapter"},
        ChoiceCase{
            "LimitZeroIsNeverReached", {json{{"type", 1}, {"limit", 0}}}, {{1, 100.0, 100000}}, 0, "AdmobAdapter"},
        ChoiceCase{"OneTypeSharesOneCountEachEntryItsOwnLimit",
                   {json{{"type", 1}, {"limit", 10}, {"zIndex", 9}}, json{{"type", 1}, {"limit", 100}, {"zIndex", 1}}},
                   {{1, 100.0, 10}},
                   1,
                   "AdmobAdapter"},
        ChoiceCase{"AnEntryWhoseKindIsMissingIsSkipped",
                   {json{{"type", 2}, {"zIndex", 9}}, json{{"type", 1}}},
                   {},
                   1,
                   "AdmobAdapter",
                   {},
                   {"AdmobAdapter", "TQMyAdAdapter"}},
        ChoiceCase{
            "WithoutAHouseAdKindTheContainerStaysEmpty", {json{{"type", 1}}}, {}, -1, "", {}, {"BaiduAdAdapter"}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// One run of the batch-loading test: entry types and the windows stored before loading.
struct WindowsCase {
  const char* name;
  std::vector<int64_t> types;  // of the entries, in order
  std::vector<StoredWindow> windows;
};

void PrintTo(const WindowsCase& c, std::ostream* out) { *out << c.name; }

class TQAdViewWindowsTest : public testing::TestWithParam<WindowsCase> {
 protected:
  struct Outcome {
    std::vector<int64_t> counts;  // of the entries, in order
    // The keychain items once the load finished.
    std::map<std::string, std::string> items;
    int calls;  // to the keychain
  };

  // Makes a world with the case's entries and stored windows, then loads the counts with `load` on a
  // container that started nothing of its own.
  static Outcome loaded(const WindowsCase& c, const std::function<void(TQAdView&, TQAdInfoService&)>& load) {
    testing_support::AdTestWorld world;
    // Every entry gets limit 50, above each count the cases store.
    for (const int64_t type : c.types) world.addEntry(json{{"type", type}, {"limit", 50}});
    for (const auto& window : c.windows) world.storeWindow(window.type, window.secondsAgo, window.count);
    // Type 1 is not the banner type, so, as the refresh test shows, construction makes no adapter
    // and adds no default entry.
    const auto container = TQAdView::initWithType(1, TQAdView::kBottomCentre, nullptr, world.services());
    // Zeroed after construction so the outcome counts only the calls made by `load`.
    world.keychain->calls = 0;
    load(*container, *world.infoService);
    // Items are copied before the counts are gathered; gathering the counts reads only the
    // in-memory entries.
    Outcome outcome{{}, world.keychain->items, world.keychain->calls};
    for (const auto& info : world.infoService->infos()) outcome.counts.push_back(info->showCount());
    return outcome;
  }
};

// A container read the items of every entry one by one, and stored each reset on its own: tens of
// thousands of entries held the window up for half a minute. Each type's items are now read once and
// the resets stored together, with what the one-by-one order gave.
TEST_P(TQAdViewWindowsTest, InitAdDataGivesWhatResettingAndReadingEachEntryInTurnGives) {
  // One batched call loads and resets every entry's window.
  const auto together =
      loaded(GetParam(), [](TQAdView& container, TQAdInfoService&) { EXPECT_TRUE(container.initAdData().ok()); });
  // The reference: each entry is reset, then read, in list order; `valueOr(-1)` turns a failed
  // read into a count that cannot match a real one.
  const auto inTurn = loaded(GetParam(), [](TQAdView& container, TQAdInfoService& service) {
    for (const auto& info : service.infos()) {
      EXPECT_TRUE(container.clearAdLimitDataForType(info->type()).ok());
      info->setShowCount(container.showCountForType(info->type()).valueOr(-1));
    }
  });
  EXPECT_EQ(together.counts, inTurn.counts);
  EXPECT_EQ(together.items, inTurn.items);
  // Two calls at most: one read of every type's items, and at most one store, when some window
  // needed a reset.
  EXPECT_LE(together.calls, 2) << "one read and at most one store";
}

// The mixed case holds a running window (type 1, 100 s), one that ran out (type 2, 90000 s), one
// just inside a day (type -5, 86399 s) and types with no stored start (3 and 0). The last case
// uses types equal in their low 32 bits, so the batch must group them exactly as the one-by-one
// calls do.
INSTANTIATE_TEST_SUITE_P(
    Entries, TQAdViewWindowsTest,
    testing::Values(
        WindowsCase{"ManyEntriesOfOneTypeInARunningWindow", std::vector<int64_t>(1000, 2), {{2, 100.0, 7}}},
        WindowsCase{"ManyEntriesOfOneTypeWhoseWindowRanOut", std::vector<int64_t>(1000, 1), {{1, 86400.0, 9}}},
        WindowsCase{"TypesMixedRunningRunOutAndNeverStarted",
                    {1, 2, 1, 3, 2, -5, 0},
                    {{1, 100.0, 4}, {2, 90000.0, 9}, {-5, 86399.0, 12}}},
        WindowsCase{"AWindowStartingInTheFuture", {1, 1}, {{1, -100.0, 3}}},
        WindowsCase{"TypesThatDifferAbove32BitsShareTheirItems",
                    {1, int64_t{1} << 32 | 1, int64_t{1} << 32 | 2},
                    {{1, 100.0, 6}}}),
    [](const testing::TestParamInfo<WindowsCase>& info) { return std::string(info.param.name); });

// 1000 entries over 502 distinct types: types 1 and 2 alternate, and types 3 to 502 appear once
// each.
TEST_F(TQAdViewTest, MakingAContainerReadsTheKeychainOnceAndStoresTheResetsTogether) {
  for (int i = 0; i < 500; ++i) {
    world.addEntry(json{{"type", 1 + i % 2}, {"limit", 20}});
    world.addEntry(json{{"type", 3 + i}, {"limit", 20}});
  }
  // Only type 1 has a window, so the other 501 types each start a new one.
  world.storeWindow(1, 100.0, 5);
  world.keychain->calls = 0;
  const auto container = makeContainer();
  EXPECT_EQ(world.keychain->calls, 2) << "one read of every type's items, one store of the 501 new windows";
  EXPECT_EQ((*world.keychain)["adShowCount_1"], "5");
  // Type 502 is the last one-off type (3 + 499); its new window holds 0 from the world's clock
  // time.
  EXPECT_EQ((*world.keychain)["adShowCount_502"], "0");
  EXPECT_EQ((*world.keychain)["adShowTimeInterval_502"], "1800000000.000000");
}

// GTK makes the user's locale the process's: under a decimal comma the window start was written
// "1800000000,250000", a text that the platform's reading takes for 1800000000.
TEST_F(TQAdViewTest, WindowStartsAreWrittenWithADecimalPointWhateverTheLocale) {
  // Switches the process to a decimal-comma locale for this scope; an empty `problem()` means the
  // switch took effect.
  const testing_support::CommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  // A fraction of .25 makes the decimal separator show up in the stored text.
  world.main.clock->set(1'800'000'000.25);
  world.addEntry(json{{"type", 2}});
  const auto container = makeContainer();
  EXPECT_EQ((*world.keychain)["adShowTimeInterval_2"], "1800000000.250000");
  // The stamp must also read back as the same number through the keychain stamp reader.
  EXPECT_EQ(keychain_stamp::read(*world.keychain, "adShowTimeInterval_2").valueOr(0.0), 1'800'000'000.25);
}

// A stamp of "nan" or "inf" was read as that number: the window never ran out.
TEST_F(TQAdViewTest, AWindowStartThatIsNotAFiniteNumberStartsANewWindow) {
  // Each text is not a finite double; "1e400" overflows the double range.
  for (const char* start : {"nan", "inf", "-inf", "1e400", "NAN", "infinity"}) {
    // Shadows the fixture's world so each start gets a keychain of its own.
    testing_support::AdTestWorld world;
    world.addEntry(json{{"type", 1}, {"limit", 3}});
    // Count 3 at limit 3 would block the entry if the stamp were taken for a running window.
    world.keychain->items = {{"adShowTimeInterval_1", start}, {"adShowCount_1", "3"}};
    const auto container =
        TQAdView::initWithType(TQAdView::kBannerType, TQAdView::kBottomCentre, nullptr, world.services());
    EXPECT_EQ((*world.keychain)["adShowCount_1"], "0") << start;
    EXPECT_EQ((*world.keychain)["adShowTimeInterval_1"], keychain_stamp::text(world.now())) << start;
    // After the reset the only entry is eligible again and is chosen.
    EXPECT_EQ(container->adInfo(), world.infoService->infos().front()) << start;
  }
}

// A count of the largest number wrapped round to the smallest on the next show (signed overflow).
TEST_F(TQAdViewTest, ACountAtTheLargestNumberStaysThere) {
  // The largest int64_t value.
  constexpr const char* kLargest = "9223372036854775807";
  // Limit 0 is never reached, so the entry stays chosen however high its count.
  world.addEntry(json{{"type", 1}, {"limit", 0}});
  // Started 100 s ago, the window is still running, so the stored count is loaded as it is.
  world.keychain->items = {{"adShowTimeInterval_1", keychain_stamp::text(world.now() - 100.0)},
                           {"adShowCount_1", kLargest}};
  const auto container = makeContainer();
  // A received ad adds one show, and a click (below) adds ten; both must stop at the largest
  // value.
  adapter()->receive();
  EXPECT_EQ((*world.keychain)["adShowCount_1"], kLargest);
  adapter()->click();
  EXPECT_EQ((*world.keychain)["adShowCount_1"], kLargest);
  EXPECT_EQ(container->adInfo()->showCount(), std::numeric_limits<int64_t>::max());
}

// A keychain that could not be read was taken for an empty one: every window started anew, and the
// next count stored went over the stored one.
TEST_F(TQAdViewTest, AContainerThatCouldNotReadChoosesAndStoresNothingAndReadsAgainWhenAskedAgain) {
  // Type 1 outranks type 2 by zIndex, but its window below is already at its limit of 20.
  world.addEntry(json{{"type", 1}, {"limit", 20}, {"zIndex", 2}});
  world.addEntry(json{{"type", 2}, {"zIndex", 1}});
  world.storeWindow(1, 100.0, 20);
  const auto before = world.keychain->items;
  // Any unreadable item makes the whole read fail, so nothing can be chosen or reset.
  world.keychain->unreadable = {"adShowCount_1"};
  const auto container = makeContainer();
  EXPECT_EQ(world.keychain->items, before) << "nothing reset";
  EXPECT_TRUE(world.made.empty());
  EXPECT_EQ(container->adInfo(), nullptr);
  EXPECT_EQ(world.infoService->infos().size(), 2u) << "no default entry either";
  // The failure reaches the delegate as soon as it is set by `makeContainer`, with the keychain as
  // the error's domain.
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"fail"});
  ASSERT_TRUE(delegate->errors.at(0).has_value());
  EXPECT_EQ(delegate->errors[0]->domain, "keychain");

  // A refresh with no adapter retries the read and the choice.
  container->refreshAd();
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"fail", "fail"})) << "still unreadable";
  world.keychain->unreadable.clear();
  // Now readable: type 1 is at 20 of 20, so the type 2 entry is chosen and BaiduAdAdapter is made
  // and loaded once.
  container->refreshAd();
  ASSERT_EQ(world.made.size(), 1u);
  EXPECT_EQ(world.made[0]->name, "BaiduAdAdapter");
  EXPECT_EQ(world.made[0]->loads, 1);
  EXPECT_EQ(container->adAdapter(), world.made[0]);
  EXPECT_EQ(world.infoService->infos()[0]->showCount(), 20);
  // With an adapter in place a refresh asks it to refresh instead of choosing again.
  container->refreshAd();
  EXPECT_EQ(world.made[0]->refreshes, 1) << "chosen once";
}

// With no entries the container adds a default type 1 entry.
TEST_F(TQAdViewTest, TheDefaultEntryStartsAtZeroWhateverItsTypeHasCounted) {
  world.storeWindow(1, 100.0, 57);
  const auto container = makeContainer();
  ASSERT_NE(container->adInfo(), nullptr);
  EXPECT_EQ(container->adInfo()->showCount(), 0);
  adapter()->receive();
  // The show stores the default entry's count of 1 over the 57 stored for type 1.
  EXPECT_EQ((*world.keychain)["adShowCount_1"], "1");
  // The log holds the count as it stood before the show.
  EXPECT_EQ(world.logs, std::vector<std::string>{"展示号:0"});
}

TEST_F(TQAdViewTest, EachReceivedAdCountsAShowAndReportsTheLimitWhileItHolds) {
  // Limit 3 with 2 shown, so the first received ad reaches the limit.
  world.addEntry(json{{"type", 1}, {"limit", 3}});
  world.storeWindow(1, 100.0, 2);
  const auto container = makeContainer();

  // Each step's action, the stored count after it, and the delegate's reports; "limit" follows
  // each received ad once the count is at or over the limit.
  const struct {
    const char* step;
    const char* stored;
    std::vector<std::string> reports;
  } steps[] = {
      {"receive", "3", {"position", "didLoad", "limit"}},
      {"receive", "4", {"position", "didLoad", "limit"}},
      {"click", "14", {"willShow"}},
  };
  for (const auto& step : steps) {
    delegate->reports.clear();
    if (std::string(step.step) == "receive") adapter()->receive();
    if (std::string(step.step) == "click") adapter()->click();
    EXPECT_EQ((*world.keychain)["adShowCount_1"], step.stored) << step.step;
    EXPECT_EQ(delegate->reports, step.reports) << step.step;
  }
  // Only received ads log, each with the count before it: 2, then 3.
  EXPECT_EQ(world.logs, (std::vector<std::string>{"展示号:2", "展示号:3"}));
}

TEST_F(TQAdViewTest, AClickCountsTenAndLeavesTheLimitToTheNextReceivedAd) {
  world.addEntry(json{{"type", 2}, {"limit", 5}});
  const auto container = makeContainer();
  // A click alone stores 10 and, although 10 is over the limit of 5, no limit report comes until
  // the next received ad.
  adapter()->click();
  EXPECT_EQ((*world.keychain)["adShowCount_2"], "10");
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"willShow"});

  adapter()->receive();
  EXPECT_EQ((*world.keychain)["adShowCount_2"], "11");
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"willShow", "position", "didLoad", "limit"}));
}

TEST_F(TQAdViewTest, TheInMemoryCountGoesOnWhenTheKeychainRefusesStores) {
  world.addEntry(json{{"type", 1}, {"limit", 2}});
  const auto container = makeContainer();
  // Stores fail from here on, yet the entry's own count still reaches 2, the limit, and the limit
  // is reported.
  world.keychain->failStores = true;
  adapter()->receive();
  adapter()->receive();
  EXPECT_EQ(container->adInfo()->showCount(), 2);
  EXPECT_EQ(delegate->reports.back(), "limit");
}

TEST_F(TQAdViewTest, HouseAdsShowAndPlaceButCountNothing) {
  // Priority -1 skips the entry, so the house adapter is made.
  world.addEntry(json{{"type", 1}, {"zIndex", -1}, {"limit", 1}});
  const auto container = makeContainer();
  ASSERT_EQ(adapter()->name, "TQMyAdAdapter");
  adapter()->receive();
  adapter()->click();
  adapter()->receive();
  EXPECT_FALSE(container->isHidden());
  EXPECT_EQ(container->subviews(), std::vector<std::shared_ptr<platform::View>>{adapter()->banner});
  // No count is stored for the house ad.
  EXPECT_EQ(world.keychain->items.count("adShowCount_0"), 0u);
  // The skipped entry still had its window started when the container was made.
  EXPECT_EQ((*world.keychain)["adShowCount_1"], "0") << "only the window start of the skipped entry";
  // Shown and placed as usual, but with no "limit" report.
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"position", "didLoad", "willShow", "position", "didLoad"}));
  EXPECT_EQ(world.logs, (std::vector<std::string>{"展示号:0", "展示号:0"}));
}

TEST_F(TQAdViewTest, AReceivedAdPlacesTheContainerBottomCentreBeforeShowingTheBanner) {
  // Each case gives a superview size (or none), a position, and the frame expected for the 320×50
  // fake banner.
  const struct {
    const char* name;
    std::optional<platform::Size> superview;
    int64_t position;
    Rect frame;
  } cases[] = {
      {"phone", platform::Size{320, 568}, TQAdView::kBottomCentre, Rect(0, 518, 320, 50)},
      {"tablet", platform::Size{768, 1024}, TQAdView::kBottomCentre, Rect(224, 974, 320, 50)},
      {"no superview", std::nullopt, TQAdView::kBottomCentre, Rect(-160, -50, 320, 50)},
      {"another position", platform::Size{768, 1024}, 1, Rect(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    // Replaced before `makeContainer` so the new container reports to this case's delegate alone.
    delegate = std::make_shared<testing_support::RecordingAdViewDelegate>();
    const auto container = makeContainer(c.position);
    const auto screen = std::make_shared<platform::View>(Rect(0, 0, 1, 1));
    if (c.superview) {
      screen->setFrame(Rect({0, 0}, *c.superview));
      screen->addSubview(container);
    }
    adapter()->receive();
    EXPECT_EQ(container->frame(), c.frame) << c.name;
    // The delegate is told the frame before the banner is shown.
    EXPECT_EQ(delegate->placements, std::vector<Rect>{c.frame}) << c.name << ": told before the banner was shown";
    EXPECT_EQ(delegate->reports, (std::vector<std::string>{"position", "didLoad"})) << c.name;
    EXPECT_FALSE(container->isHidden()) << c.name;
  }
}

TEST_F(TQAdViewTest, AnOrientationChangePlacesTheContainerAgainForEachBanner) {
  const auto container = makeContainer();
  const auto screen = std::make_shared<platform::View>(Rect(0, 0, 320, 568));
  screen->addSubview(container);
  auto rotate = [] {
    platform::NotificationCenter::defaultCenter().post(platform::Device::kOrientationDidChangeNotification);
  };

  // Before any banner the container has nothing to place and says nothing.
  rotate();
  EXPECT_TRUE(delegate->reports.empty()) << "no banner yet: nothing to place";

  adapter()->receive();
  screen->setFrame(Rect(0, 0, 568, 320));
  delegate->reports.clear();
  rotate();
  // Landscape 568×320: x = (568 − 320) / 2 = 124, y = 320 − 50 = 270.
  EXPECT_EQ(container->frame(), Rect(124, 270, 320, 50));
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"position"});

  // A second subview of 300×40 makes one placement per banner, and the last-added view gives the
  // final frame: x = (568 − 300) / 2 = 134, y = 320 − 40 = 280.
  container->addSubview(std::make_shared<platform::View>(Rect(0, 0, 300, 40)));
  delegate->reports.clear();
  rotate();
  EXPECT_EQ(container->frame(), Rect(134, 280, 300, 40)) << "the frontmost banner decides";
  EXPECT_EQ(delegate->reports, (std::vector<std::string>{"position", "position"}));
}

TEST_F(TQAdViewTest, AFailureIsPassedOnWithTheAdaptersViewAndErrorAndChangesNothing) {
  const auto container = makeContainer();
  // The fake adapter's failure carries its banner view and an error with domain "没有广告" and code
  // 404.
  adapter()->fail();
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"fail"});
  EXPECT_EQ(delegate->failedViews, std::vector<std::shared_ptr<platform::View>>{adapter()->banner});
  ASSERT_TRUE(delegate->errors.at(0).has_value());
  EXPECT_EQ(delegate->errors[0]->domain, "没有广告");
  EXPECT_EQ(delegate->errors[0]->code, 404);
  // A failure neither shows the container nor adds the banner to it.
  EXPECT_TRUE(container->isHidden());
  EXPECT_TRUE(container->subviews().empty());
}

TEST_F(TQAdViewTest, AFailureOfTheFirstLoadIsReportedOnceTheDelegateIsSet) {
  // The world's next adapter fails its first load, which happens inside construction, before any
  // delegate exists.
  world.firstLoad = FakeAdAdapter::Answer::Fail;
  const auto container =
      TQAdView::initWithType(TQAdView::kBannerType, TQAdView::kBottomCentre, nullptr, world.services());
  EXPECT_EQ(container->adAdapter(), adapter()) << "the adapter is kept after its first load";

  // The held failure is delivered when the first delegate is set.
  container->setDelegate(delegate);
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"fail"});
  EXPECT_EQ(delegate->failedViews, std::vector<std::shared_ptr<platform::View>>{adapter()->banner});

  auto next = std::make_shared<testing_support::RecordingAdViewDelegate>();
  // A second delegate hears nothing: the held failure is dropped once delivered.
  container->setDelegate(next);
  EXPECT_TRUE(next->reports.empty()) << "reported once";
}

TEST_F(TQAdViewTest, ADelegateThatAnswersNothingHearsNothingAndTheContainerCarriesOn) {
  // The delegate answers no calls, so the container must check before each one and skip it.
  delegate->answered.clear();
  world.addEntry(json{{"type", 1}, {"limit", 1}});
  const auto container = makeContainer();
  adapter()->receive();
  adapter()->fail();
  adapter()->click();
  EXPECT_TRUE(delegate->reports.empty());
  // Counting still goes on: one received ad plus one click gives 1 + 10 = 11.
  EXPECT_EQ((*world.keychain)["adShowCount_1"], "11");
  EXPECT_FALSE(container->isHidden());
}

TEST_F(TQAdViewTest, RefreshAsksTheAdapterAgainOnlyForABannerContainer) {
  const auto container = makeContainer();
  container->refreshAd();
  EXPECT_EQ(adapter()->refreshes, 1);
  // Changing the type after construction turns refreshing off for this container.
  container->setType(1);
  container->refreshAd();
  EXPECT_EQ(adapter()->refreshes, 1);

  // A non-banner container built from the same world.
  const auto other = TQAdView::initWithType(1, TQAdView::kBottomCentre, nullptr, world.services());
  EXPECT_EQ(other->adAdapter(), nullptr) << "another kind of container loads nothing";
  // The one entry is the default added by the first container.
  EXPECT_TRUE(world.infoService->infos().size() == 1u) << "and adds no default entry";
  // Refreshing a container that holds no adapter must simply return.
  other->refreshAd();
}

}  // namespace gamehost
