// What both networks' banner views do alike in test mode; each network's own calls are in its traits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Window.h"
#include "tests/platform/sdk/AdNetworkTesting.h"

using testing_support::Calls;

namespace {

// Concatenates call lists in order, so traces built by several traits calls can be compared in one
// expectation.
Calls joined(std::vector<Calls> parts) {
  Calls all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The alias lets TYPED_TEST_SUITE take the fixture template; each test runs once per network, with
// TypeParam the network's traits and TestFixture its AdNetworkTest.
template <typename Network>
using AdNetworkBannerViews = testing_support::AdNetworkTest<Network>;
using Networks = ::testing::Types<testing_support::NetworkA, testing_support::NetworkB>;
TYPED_TEST_SUITE(AdNetworkBannerViews, Networks);

TYPED_TEST(AdNetworkBannerViews, ReceiveAnAdHalfASecondAfterALoadOnTheMainLoop) {
  auto view = this->load();
  // Stopping at 0.4 and then 0.5 shows the answer comes neither early nor late.
  this->main.loop->advance(0.4);
  EXPECT_EQ(this->calls, Calls{});
  this->main.loop->advance(0.1);
  EXPECT_EQ(this->calls, TypeParam::received("0.5", "unit-1"));
  // A further minute adds no call: each load is answered once.
  this->main.loop->advance(60);
  EXPECT_EQ(this->calls.size(), TypeParam::received("0.5", "unit-1").size()) << "one answer per load";
}

TYPED_TEST(AdNetworkBannerViews, EachLoadTakesTheNextQueuedAnswerThenTheStandingOne) {
  using Answer = typename TestFixture::Answer;
  // Standing answer silent with one received queued: the first load takes the queued answer and
  // the second and third take the silent one, so only "first" receives.
  this->script.setAnswer(Answer::silent());
  this->script.queueAnswer(Answer::received());
  std::vector<std::shared_ptr<typename TypeParam::BannerView>> views;
  for (const auto* unit : {"first", "second", "third"}) views.push_back(this->load(unit));
  this->main.loop->advance(30);
  EXPECT_EQ(this->calls, TypeParam::received("0.5", "first"));
  // All three loads are counted and every view made is recorded, the last one as the latest.
  EXPECT_EQ(this->script.loadCount(), 3);
  ASSERT_EQ(this->script.bannerViewsMade().size(), 3u);
  EXPECT_EQ(this->script.latestBannerView(), views.back());

  // After the reset the standing answer is the default received one again; the load at time 30 is
  // answered at 30.5.
  this->script.reset();
  const auto afterReset = this->load("after reset");
  this->main.loop->advance(1);
  EXPECT_EQ(this->calls, joined({TypeParam::received("0.5", "first"), TypeParam::received("30.5", "after reset")}))
      << "a reset script receives again";
}

TYPED_TEST(AdNetworkBannerViews, ATapIsAClickOnlyOnceTheViewHasAnAd) {
  auto view = this->load();
  // A tap before the ad arrives is not a click.
  view->tap();
  EXPECT_EQ(this->calls, Calls{}) << "nothing to click before an ad";
  this->main.loop->advance(1);
  view->tap();
  EXPECT_EQ(this->calls, joined({TypeParam::received("0.5", "unit-1"), TypeParam::clicked("1", "unit-1")}));
}

TYPED_TEST(AdNetworkBannerViews, ATouchEndingOnTheBannerInAWindowIsAClick) {
  // In a 320x568 window the banner covers y from 518 to 566.
  auto window = std::make_shared<platform::Window>(platform::Rect(0, 0, 320, 568));
  window->setHidden(false);
  auto view = this->load();
  view->setFrame(platform::Rect(0, 518, 320, 48));
  window->addSubview(view);
  this->main.loop->advance(1);
  // Clears the "received" calls from time 0.5 so only touch results are compared.
  this->calls.clear();

  // The touch begins on the banner but ends at (300, 20), off it, so it is no click.
  window->sendTouch(platform::TouchPhase::Began, {100, 530});
  window->sendTouch(platform::TouchPhase::Ended, {300, 20});
  EXPECT_EQ(this->calls, Calls{}) << "a touch that ends off the banner clicks nothing";
  window->sendTouch(platform::TouchPhase::Began, {100, 530});
  // Beginning and ending inside the banner makes one click at time 1.
  window->sendTouch(platform::TouchPhase::Ended, {110, 540});
  EXPECT_EQ(this->calls, TypeParam::clicked("1", "unit-1"));
}

TYPED_TEST(AdNetworkBannerViews, TestsMakeAViewAnswerAgainAndBeClickedAtLaterTimes) {
  auto view = this->load();
  // A second received answer at 5 and a tap at 7 both fire inside the one ten-second advance, in
  // time order after the first answer at 0.5.
  this->script.answerAfter(view, 5, TestFixture::Answer::received());
  this->script.tapAfter(view, 7);
  this->main.loop->advance(10);
  EXPECT_EQ(this->calls, joined({TypeParam::received("0.5", "unit-1"), TypeParam::received("5", "unit-1"),
                                 TypeParam::clicked("7", "unit-1")}));
}

TYPED_TEST(AdNetworkBannerViews, HoldTheirDelegateWeakly) {
  auto view = this->load();
  std::weak_ptr<testing_support::AdNetworkCallRecorder> watched = this->delegate;
  // The fixture held the only strong reference, so the recorder is destroyed at once, which shows
  // the view and its pending answer hold it weakly.
  this->delegate.reset();
  EXPECT_TRUE(watched.expired()) << "a pending answer keeps nothing alive";
  this->script.tapAfter(view, 2);
  this->main.loop->advance(3);
  // Neither the answer at 0.5 nor the tap at 2 reaches a delegate; `calls` belongs to the test, so
  // it can still be read.
  EXPECT_EQ(this->calls, Calls{});
  EXPECT_EQ(view->delegate(), nullptr);
}

TYPED_TEST(AdNetworkBannerViews, AViewGoneWithAnswersPendingAnswersNothing) {
  auto view = this->load();
  this->script.answerAfter(view, 2, TestFixture::Answer::received());
  this->script.tapAfter(view, 3);
  // The answer at 2 and the tap at 3 are still pending when the view goes.
  view.reset();
  // The script records its views only weakly, so the reset destroys the view.
  ASSERT_TRUE(this->script.bannerViewsMade().front().expired()) << "the script keeps no view alive";
  this->main.loop->advance(5);
  EXPECT_EQ(this->calls, Calls{});
}

}  // namespace
