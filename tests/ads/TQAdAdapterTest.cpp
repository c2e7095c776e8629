/*
 * Checks how an adapter hands its reports to its delegate, using a fake adapter and the recording
 * delegate. The tests cover filtering by the delegate's answered set, a weakly held or missing
 * delegate, and a report raised from inside loadBanner. They also cover the base operations doing
 * nothing, and a failure raised on another thread that arrives only once the manual main loop
 * runs. The last test checks that the registry builds a fresh adapter on every make call and
 * returns null for an unknown name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdAdapterRegistry.h"
#include "ads/TQAdAdapter.h"
#include "tests/ads/FakeAdAdapter.h"
#include "tests/ads/RecordingAdapterDelegate.h"
#include "tests/support/ManualMainLoop.h"

namespace gamehost {

namespace {

using Operation = TQAdAdapterDelegate::Operation;
using testing_support::FakeAdAdapter;
using testing_support::RecordingAdapterDelegate;

// Fires one report of each kind in a fixed order, so each expected vector lists received, failed
// and clicked in that order, minus whatever the delegate does not answer.
void reportAll(const FakeAdAdapter& adapter) {
  adapter.receive();
  adapter.fail();
  adapter.click();
}

}  // namespace

TEST(TQAdAdapterTest, ReportsReachOnlyAPresentDelegateAndOnlyTheOperationsItAnswers) {
  const struct {
    const char* name;
    std::set<Operation> answered;
    std::vector<std::string> expected;
  } cases[] = {
      {"all",
       {Operation::DidReviceAd, Operation::FailReviceAd, Operation::DidClicked},
       {"received", "failed 没有广告", "clicked"}},
      {"only received ads", {Operation::DidReviceAd}, {"received"}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    auto delegate = std::make_shared<RecordingAdapterDelegate>(c.answered);
    auto adapter = std::make_shared<FakeAdAdapter>("AdmobAdapter");
    adapter->setDelegate(delegate);
    reportAll(*adapter);
    // Where an operation is not answered, its report must be dropped rather than recorded, as the
    // "none" case shows with an empty list.
    EXPECT_EQ(delegate->reports, c.expected) << c.name;
  }
}

TEST(TQAdAdapterTest, ADelegateThatIsGoneOrNeverSetHearsNothing) {
  auto adapter = std::make_shared<FakeAdAdapter>("AdmobAdapter");
  reportAll(*adapter);  // never set: no failure

  auto delegate = std::make_shared<RecordingAdapterDelegate>(std::set<Operation>{Operation::DidReviceAd});
  adapter->setDelegate(delegate);
  // The weak_ptr lets the test see the delegate destroyed as soon as its only strong owner lets
  // go; delegate() then yields null, and the reports below must be dropped without failing.
  const std::weak_ptr<RecordingAdapterDelegate> watch = delegate;
  delegate.reset();
  EXPECT_TRUE(watch.expired()) << "the adapter does not keep its delegate alive";
  EXPECT_EQ(adapter->delegate(), nullptr);
  reportAll(*adapter);
}

TEST(TQAdAdapterTest, AReportFromInsideLoadBannerReachesTheDelegateSetBefore) {
  auto delegate = std::make_shared<RecordingAdapterDelegate>(std::set<Operation>{Operation::FailReviceAd});
  auto adapter = std::make_shared<FakeAdAdapter>("AdmobAdapter");
  // With onLoad set to Fail, loadBanner reports its failure before it returns, so only a delegate
  // set beforehand can hear it.
  adapter->onLoad = FakeAdAdapter::Answer::Fail;
  adapter->setDelegate(delegate);
  adapter->loadBanner();
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"failed 没有广告"});
}

TEST(TQAdAdapterTest, TheBaseOperationsDoNothing) {
  auto delegate = std::make_shared<RecordingAdapterDelegate>(
      std::set<Operation>{Operation::DidReviceAd, Operation::FailReviceAd, Operation::DidClicked});
  // The plain base class, not the fake: its load, refresh and remove report nothing, and setting a
  // delegate is still kept.
  auto adapter = std::make_shared<TQAdAdapter>();
  adapter->setDelegate(delegate);
  adapter->loadBanner();
  adapter->refreshBanner();
  adapter->removeBanner();
  EXPECT_TRUE(delegate->reports.empty());
  EXPECT_EQ(adapter->delegate(), delegate);
}

TEST(TQAdAdapterTest, AFailureLearnedOnAnotherThreadReachesTheDelegateOnTheMainThread) {
  testing_support::ManualMainLoop main;
  auto delegate = std::make_shared<RecordingAdapterDelegate>(std::set<Operation>{Operation::FailReviceAd});
  auto adapter = std::make_shared<FakeAdAdapter>("TQMyAdAdapter");
  adapter->error = std::nullopt;  // the house ads fail without an error
  adapter->setDelegate(delegate);

  // The thread is joined before the check, so an empty report list shows the failure was queued
  // rather than delivered on that thread.
  std::thread([adapter] { adapter->failFromAnyThread(); }).join();
  EXPECT_TRUE(delegate->reports.empty()) << "nothing reaches the container off the main thread";

  main.loop->runUntilIdle();
  EXPECT_EQ(delegate->reports, std::vector<std::string>{"failed (none)"});
  // The report arrives during runUntilIdle on the test's own thread, which stands for the main
  // thread here.
  EXPECT_EQ(delegate->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST(AdAdapterRegistryTest, MakesANewAdapterOfARegisteredKindAndNoneForAnUnknownName) {
  AdAdapterRegistry registry;
  int made = 0;
  registry.add("AdmobAdapter", [&] {
    ++made;
    return std::make_shared<FakeAdAdapter>("AdmobAdapter");
  });
  EXPECT_TRUE(registry.has("AdmobAdapter"));
  EXPECT_FALSE(registry.has("BaiduAdAdapter"));
  EXPECT_EQ(registry.make("BaiduAdAdapter"), nullptr);
  const auto first = registry.make("AdmobAdapter");
  const auto second = registry.make("AdmobAdapter");
  ASSERT_NE(first, nullptr);
  // Two distinct pointers and made == 2 show that make calls the factory each time instead of
  // reusing an adapter.
  EXPECT_NE(first, second);
  EXPECT_EQ(made, 2);
}

}  // namespace gamehost
