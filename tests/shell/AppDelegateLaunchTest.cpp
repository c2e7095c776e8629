// The launch sequence in process, with recording doubles for what it calls outside the shell: the order
// of the steps and what each step finds done when it runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Deployment.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/http/HttpServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/WebView.h"
#include "shell/AppDelegate.h"
#include "shell/ViewController.h"
#include "tests/shell/LaunchBundle.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/RecordingAdMediation.h"
#include "tests/support/TempDir.h"

namespace gamehost {

using testing::Contains;
using testing::ElementsAre;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// The game screen as the ad tail finds it.
struct ScreenAtAdTail {
  bool keyWindow = false;       // the delegate's window is the application's key window
  bool gameScreenRoot = false;  // the window's root view controller is the game screen
  bool viewLoaded = false;
  bool adsRoot = false;  // the screen's viewDidLoad made it the ad manager's root view controller
  std::vector<std::string> pageLoads;

  bool operator==(const ScreenAtAdTail&) const = default;
  friend void PrintTo(const ScreenAtAdTail& s, std::ostream* out) {
    *out << "{keyWindow " << s.keyWindow << ", gameScreenRoot " << s.gameScreenRoot << ", viewLoaded " << s.viewLoaded
         << ", adsRoot " << s.adsRoot << ", pageLoads " << testing::PrintToString(s.pageLoads) << "}";
  }
};

class AppDelegateLaunch : public testing::Test {
 protected:
  AppDelegateLaunch() {
    testing_support::writeLaunchBundle(bundle, "com.example.order", dir.path());
    platform::Bundle::setMainPath(bundle);
    EXPECT_TRUE(platform::Sandbox::setHome(dir / "home"));
    TQSettingRecode::load();
  }

  // Each step names itself; the first ad step also tells what the server step left behind.
  std::shared_ptr<testing_support::RecordingAdMediation> recordingAds() {
    auto ads = std::make_shared<testing_support::RecordingAdMediation>();
    ads->onCall = [this](const std::string& call) {
      // The game screen's own calls are watched by its tests.
      if (call == "setRootViewController" || call == "showAdsBannerAtView") return;
      steps.push_back(call);
      if (call == "showPushAds") {
        atFirstAdStep = {TQSettingRecode::getSet("localhostURL").value_or("(no address)"),
                         readFile(AppDelegate::portFile()),
                         std::to_string(std::filesystem::exists(AppDelegate::gameFolder() / "index.html"))};
      }
      if (call == "showAdsTail") atAdTail = screenNow();
    };
    return ads;
  }

  AppDelegate::Services recordingServices() {
    return {
        .startAnalytics = [this](const std::string& key) { steps.push_back("startAnalytics " + key); },
        .configureRatingPrompt =
            [this](const std::string& bundleID, unsigned uses, double days) {
              steps.push_back("configureRatingPrompt " + bundleID + " " + std::to_string(uses) + " " +
                              std::to_string(days));
              windowAtRatingPrompt = delegate->window() != nullptr;
            },
    };
  }

  bool launch() {
    ads = recordingAds();
    delegate = std::make_unique<AppDelegate>(ads, recordingServices());
    return delegate->didFinishLaunching(platform::Application::shared());
  }

  [[nodiscard]] ScreenAtAdTail screenNow() const {
    ScreenAtAdTail screen;
    const auto& window = delegate->window();
    if (!window) return screen;
    screen.keyWindow = window->isKeyWindow() && platform::Application::shared().keyWindow() == window;
    const auto controller = std::dynamic_pointer_cast<ViewController>(window->rootViewController());
    screen.gameScreenRoot = controller != nullptr;
    if (!controller || !controller->isViewLoaded()) return screen;
    screen.viewLoaded = true;
    screen.adsRoot = ads->root.lock() == controller;
    auto& web = dynamic_cast<platform::WebView&>(*controller->view()->autoWebView());
    for (const auto& url : dynamic_cast<platform::HeadlessWebEngine&>(web.engine()).loads()) {
      screen.pageLoads.push_back(url.absoluteString());
    }
    return screen;
  }

  testing_support::ManualMainLoop main;
  TempDir dir;
  std::filesystem::path bundle = dir / "bundle";
  std::vector<std::string> steps;
  std::vector<std::string> atFirstAdStep;  // address, port file, whether the game is unpacked
  std::optional<bool> windowAtRatingPrompt;
  std::optional<ScreenAtAdTail> atAdTail;
  std::shared_ptr<testing_support::RecordingAdMediation> ads;
  std::unique_ptr<AppDelegate> delegate;  // first to go, while the main loop and the folders are still there
};

const std::vector<std::string> kExpectedSteps = {
    "showPushAds",
    "showAdsFullScreen",
    std::string("startAnalytics ") + deployment::kAnalyticsKey,
    "configureRatingPrompt com.example.order 3 " + std::to_string(0.0),
    "showAdsTail",
};

TEST_F(AppDelegateLaunch, ServerFirstThenAdsAnalyticsRatingPromptAndTheAdTailLast) {
  EXPECT_TRUE(launch());

  EXPECT_EQ(steps, kExpectedSteps);
  ASSERT_TRUE(delegate->server());
  const auto port = std::to_string(delegate->server()->listeningPort());
  EXPECT_THAT(atFirstAdStep, ElementsAre("http://127.0.0.1:" + port, port, "1"));
}

TEST_F(AppDelegateLaunch, GameScreenIsShownAfterTheRatingPromptAndBeforeTheAdTail) {
  EXPECT_TRUE(launch());

  EXPECT_EQ(windowAtRatingPrompt, false);
  const auto address = TQSettingRecode::getSet("localhostURL");
  ASSERT_TRUE(address);
  EXPECT_EQ(
      atAdTail,
      (ScreenAtAdTail{
          .keyWindow = true, .gameScreenRoot = true, .viewLoaded = true, .adsRoot = true, .pageLoads = {*address}}));
}

// Publishing goes on by itself: the line names the service as far as it is known then, here not at all.
TEST_F(AppDelegateLaunch, TheStartLineNamesTheServiceAsFarAsItIsKnown) {
  const char* inherited = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const std::optional<std::string> bus = inherited ? std::optional<std::string>(inherited) : std::nullopt;
  setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
  std::vector<std::string> lines;  // the sink is called under the log's own lock
  platform::setLogSink([&](const std::string& line) { lines.push_back(line); });

  EXPECT_TRUE(launch());

  platform::setLogSink(nullptr);
  if (bus) {
    setenv("DBUS_SYSTEM_BUS_ADDRESS", bus->c_str(), 1);
  } else {
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }
  const auto port = std::to_string(delegate->server()->listeningPort());
  EXPECT_THAT(lines, Contains("start server success in port " + port + " (null)"));
}

TEST_F(AppDelegateLaunch, ServerThatCannotStartLeavesTheOtherStepsInTheirOrder) {
  platform::HttpServer other;
  ASSERT_FALSE(other.start());
  writeFile(AppDelegate::portFile(), std::to_string(other.listeningPort()));

  EXPECT_TRUE(launch());

  EXPECT_EQ(steps, kExpectedSteps);
  EXPECT_TRUE(delegate->server()) << "kept even when it did not start";
  EXPECT_THAT(atFirstAdStep, ElementsAre("(no address)", std::to_string(other.listeningPort()), "1"));
}

}  // namespace

}  // namespace gamehost
