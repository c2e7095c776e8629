/*
 * Shared harness for the banner view tests of both networks. AdNetworkCallRecorder is a delegate
 * of both kinds that writes each call it hears as a time-stamped line into a list the test owns;
 * NetworkA and NetworkB are traits that load a view with such a delegate and build the lines a
 * received ad or a click should leave. AdNetworkTest owns a manual main loop, the list and the
 * recorder, and resets the network's process-wide script before and after each test so no answer
 * or count crosses from one test to the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/AdNetworkABannerView.h"
#include "platform/sdk/AdNetworkBBannerView.h"
#include "tests/support/ManualMainLoop.h"

namespace testing_support {

// A delegate of both networks' banner views that writes each call it hears into `calls`, a list the
// test owns (so it can still be read once the delegate is gone), as "<main-loop time> <call> [<unit>]".
// It counts the publisher id questions and answers none.
class AdNetworkCallRecorder final : public platform::AdNetworkABannerViewDelegate,
                                    public platform::AdNetworkBBannerViewDelegate {
 public:
  // Keeps a reference to the list, so the list must outlive every call the recorder hears.
  explicit AdNetworkCallRecorder(std::vector<std::string>& calls) : calls_(calls) {}

  void adViewDidReceiveAd(const std::shared_ptr<platform::AdNetworkABannerView>& view) override {
    note("received", view->adUnitID());
  }
  void adViewDidFailToReceiveAd(const std::shared_ptr<platform::AdNetworkABannerView>& view,
                                const platform::Error& error) override {
    // E.g. domain "network-a", code 3 and description "no fill" give "failed network-a 3 no fill".
    note("failed " + error.domain + " " + std::to_string(error.code) + " " + error.description, view->adUnitID());
  }
  void adViewWillPresentScreen(const std::shared_ptr<platform::AdNetworkABannerView>& view) override {
    note("will present", view->adUnitID());
  }
  void adViewWillDismissScreen(const std::shared_ptr<platform::AdNetworkABannerView>& view) override {
    note("will dismiss", view->adUnitID());
  }
  void adViewDidDismissScreen(const std::shared_ptr<platform::AdNetworkABannerView>& view) override {
    note("did dismiss", view->adUnitID());
  }
  void adViewWillLeaveApplication(const std::shared_ptr<platform::AdNetworkABannerView>& view) override {
    note("will leave", view->adUnitID());
  }

  // Each question is counted, and the answer is always none.
  std::optional<std::string> publisherId() override {
    ++publisherIdQuestions;
    return std::nullopt;
  }
  void willDisplayAd(const std::shared_ptr<platform::AdNetworkBBannerView>& view) override {
    // A view with no tag gives an empty unit, which note then leaves out.
    note("will display", view->adUnitTag().value_or(""));
  }
  void didAdImpressed() override { note("impression"); }
  void didAdClicked() override { note("clicked"); }
  // The reason is written as its integer, so values with no name in the enum still print, e.g.
  // "failed 7".
  void failedDisplayAd(platform::AdNetworkBFailReason reason) override {
    note("failed " + std::to_string(static_cast<int>(reason)));
  }

  int publisherIdQuestions = 0;

 private:
  // The time is streamed in the default double format, so 0.5 prints as "0.5" and 1.0 as "1"; an
  // empty unit adds no trailing space, e.g. "1 clicked".
  void note(const std::string& call, const std::string& unit = {}) {
    std::ostringstream line;
    line << platform::RunLoop::main()->now() << ' ' << call << (unit.empty() ? "" : " " + unit);
    calls_.push_back(line.str());
  }

  std::vector<std::string>& calls_;
};

using Calls = std::vector<std::string>;

// Each network's way to load a banner view with a delegate, and the calls that delegate then hears.
struct NetworkA {
  using BannerView = platform::AdNetworkABannerView;
  using Answer = platform::AdNetworkAAnswer;
  using Script = platform::AdNetworkAScript;

  // Delegate and unit are set before loadRequest, so the answer it starts finds both.
  static std::shared_ptr<BannerView> load(const std::shared_ptr<AdNetworkCallRecorder>& delegate,
                                          const std::string& unit) {
    auto view = BannerView::create(platform::AdNetworkAAdSize::smartBannerPortrait());
    view->setDelegate(delegate);
    view->setAdUnitID(unit);
    view->loadRequest(platform::AdNetworkARequest());
    return view;
  }
  static Calls received(const std::string& at, const std::string& unit) { return {at + " received " + unit}; }
  // A click opens the ad's page and closes it at the same main-loop time.
  static Calls clicked(const std::string& at, const std::string& unit) {
    return {at + " will present " + unit, at + " did dismiss " + unit};
  }
};

struct NetworkB {
  using BannerView = platform::AdNetworkBBannerView;
  using Answer = platform::AdNetworkBAnswer;
  using Script = platform::AdNetworkBScript;

  // Start comes last because it asks the delegate for the publisher id and can fail at once, which
  // needs the tag and delegate in place.
  static std::shared_ptr<BannerView> load(const std::shared_ptr<AdNetworkCallRecorder>& delegate,
                                          const std::string& unit) {
    auto view = BannerView::create();
    view->setAdUnitTag(unit);
    view->setAdType(BannerView::kBannerAdType);
    view->setFrame(platform::Rect(0, 0, 320, 48));
    view->setDelegate(delegate);
    view->start();
    return view;
  }
  static Calls received(const std::string& at, const std::string& unit) {
    return {at + " will display " + unit, at + " impression"};
  }
  // Network B's click call names no unit.
  static Calls clicked(const std::string& at, const std::string&) { return {at + " clicked"}; }
};

// A test of one network's banner views on the manual main loop, with its script reset before and after.
template <typename Network>
class AdNetworkTest : public ::testing::Test {
 protected:
  using Answer = typename Network::Answer;

  // The script is shared by the whole process, so answers queued or counts left by another test
  // would otherwise leak in.
  AdNetworkTest() { script.reset(); }
  ~AdNetworkTest() override { script.reset(); }

  // Unless a test names one, every view gets the unit "unit-1".
  auto load(const std::string& unit = "unit-1") { return Network::load(delegate, unit); }

  // Declared first, so the manual loop is built before the views and destroyed after them.
  testing_support::ManualMainLoop main;
  typename Network::Script& script = Network::Script::shared();
  Calls calls;
  // Members are built in declaration order, so `calls` exists before the recorder takes its
  // reference to it.
  std::shared_ptr<AdNetworkCallRecorder> delegate = std::make_shared<AdNetworkCallRecorder>(calls);
};

}  // namespace testing_support
