/*
 * Checks behaviour particular to network B's banner views: how each scripted failure reaches the
 * delegate, and that the publisher id is asked for both when the delegate is set and at start. The
 * fixture is AdNetworkTest with NetworkB, and each delegate call is recorded with the manual main
 * loop's time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdNetworkBBannerView.h"
#include "tests/platform/sdk/AdNetworkTesting.h"

using platform::AdNetworkBAnswer;
using platform::AdNetworkBBannerView;
using platform::AdNetworkBFailReason;
using testing_support::Calls;

namespace {

using AdNetworkBBannerViewTest = testing_support::AdNetworkTest<testing_support::NetworkB>;

// One scripted answer with the calls expected as soon as start returns and after a further second
// of the main loop.
struct FailureCase {
  const char* name;
  AdNetworkBAnswer answer;
  Calls whenStartReturns;
  Calls afterwards;
  // Printing only the name keeps gtest's messages short.
  friend void PrintTo(const FailureCase& item, std::ostream* out) { *out << item.name; }
};

class AdNetworkBFailures : public AdNetworkBBannerViewTest, public ::testing::WithParamInterface<FailureCase> {};

// The first expectation tells a failure reported inside start from one delivered later on the main
// loop.
TEST_P(AdNetworkBFailures, FailWithTheScriptedReasonAndShowNothing) {
  script.setAnswer(GetParam().answer);
  auto view = load();
  EXPECT_EQ(calls, GetParam().whenStartReturns);
  main.loop->advance(1);
  view->tap();
  EXPECT_EQ(calls, GetParam().afterwards) << "one failure, and no ad to click";
}

// Reasons print as their integer value, even 7, which has no name; a failure inside start is
// reported at time 0 before start returns, others at 0.5; a silent answer calls nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Reasons, AdNetworkBFailures,
    ::testing::Values(
        FailureCase{"NoAd", AdNetworkBAnswer::failed(AdNetworkBFailReason::NoAd), {}, {"0.5 failed 0"}},
        FailureCase{"Network", AdNetworkBAnswer::failed(AdNetworkBFailReason::Network), {}, {"0.5 failed 1"}},
        FailureCase{"Size", AdNetworkBAnswer::failed(AdNetworkBFailReason::Size), {}, {"0.5 failed 2"}},
        FailureCase{"NetworkInsideStart",
                    AdNetworkBAnswer::failedInStart(AdNetworkBFailReason::Network),
                    {"0 failed 1"},
                    {"0 failed 1"}},
        FailureCase{"Unnamed", AdNetworkBAnswer::failed(static_cast<AdNetworkBFailReason>(7)), {}, {"0.5 failed 7"}},
        FailureCase{"Silent", AdNetworkBAnswer::silent(), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The view is made by hand rather than through load, so the questions can be counted before and
// after each step.
TEST_F(AdNetworkBBannerViewTest, AsksThePublisherIdWhenTheDelegateIsSetAndAtStart) {
  auto view = AdNetworkBBannerView::create();
  view->setAdUnitTag("tag-1");
  EXPECT_EQ(delegate->publisherIdQuestions, 0);
  view->setDelegate(delegate);
  // Setting the delegate asks once; start asks once more.
  EXPECT_EQ(delegate->publisherIdQuestions, 1);
  view->start();
  EXPECT_EQ(delegate->publisherIdQuestions, 2);
  main.loop->advance(1);
  // The answer arrives at 0.5 as "will display" with the tag, then "impression".
  EXPECT_EQ(calls, (Calls{"0.5 will display tag-1", "0.5 impression"})) << "the recorder answers no publisher id";
}

}  // namespace
