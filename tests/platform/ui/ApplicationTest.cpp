/*
 * Tests the shared application object: opening addresses through a replaceable opener, and running
 * the delegate's lifecycle callbacks from a manually driven main loop. The application is one
 * instance shared across tests, so each test puts back what it changed. The opener is set back to
 * null, and the notification observer is removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/support/ManualMainLoop.h"

using platform::Application;

namespace {

struct RecordingOpener : platform::URLOpener {
  std::vector<std::string> opened;
  // Records each address and reports success, so openURL's result can be checked along with what
  // was passed through.
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

struct CountingDelegate : platform::ApplicationDelegate {
  std::vector<std::string> calls;
  bool didFinishLaunching(Application&) override {
    calls.push_back("launch");
    return true;
  }
  void willResignActive(Application&) override { calls.push_back("resign"); }
  void didBecomeActive(Application&) override { calls.push_back("active"); }
  void willTerminate(Application&) override { calls.push_back("terminate"); }
};

}  // namespace

TEST(Application, OpensAddressesThroughItsOpener) {
  auto opener = std::make_shared<RecordingOpener>();
  Application::shared().setURLOpener(opener);
  EXPECT_TRUE(Application::shared().openURL("https://example.com/developer"));
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.com/developer"}));
  Application::shared().setURLOpener(nullptr);
}

TEST(Application, RunsLaunchActivationAndTerminationInOrder) {
  testing_support::ManualMainLoop loop;
  auto delegate = std::make_shared<CountingDelegate>();
  // The observer is a plain shared int because only its identity matters, and removal goes by its
  // address.
  auto observer = std::make_shared<int>(0);
  int activations = 0;
  platform::NotificationCenter::defaultCenter().addObserver(observer, Application::kDidBecomeActiveNotification,
                                                            nullptr, [&](const auto&) { ++activations; });
  auto& application = Application::shared();
  // The queued work runs only once run() starts the loop, after launch and the first activation.
  // The second becomeActive while already active must add neither a callback nor a notification.
  // That is why two "active" entries and two notifications are expected, and why terminate makes
  // run return 0.
  loop.loop->async([&] {
    application.resignActive();
    application.becomeActive();
    application.becomeActive();
    application.terminate();
  });
  EXPECT_EQ(application.run(delegate), 0);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch", "active", "resign", "active", "terminate"}));
  EXPECT_EQ(activations, 2);
  platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
}
