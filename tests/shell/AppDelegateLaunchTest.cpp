// The launch sequence in process, with recording doubles for what it calls outside the shell: the order
// of the steps and what each step finds done when it runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Deployment.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/http/HttpServer.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "tests/support/GameTree.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TempDir.h"
#include "tools/GamePacker.h"

using testing::ElementsAre;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class AppDelegateLaunch : public testing::Test {
 protected:
  AppDelegateLaunch() {
    writeFile(bundle / "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.order</string>
  <key>CFBundleExecutable</key><string>gamehost</string>
</dict></plist>)");
    writeFile(bundle / "ad.bin", R"({"result":0,"ad":[]})");
    testing_support::writeSampleGame(dir / "game");
    GamePacker packer(deployment::kArchiveWord);
    EXPECT_TRUE(packer.pack(dir / "game", bundle)) << packer.error();
    platform::Bundle::setMainPath(bundle);
    EXPECT_TRUE(platform::Sandbox::setHome(dir / "home"));
    TQSettingRecode::load();
  }

  // Each step names itself; the first ad step also tells what the server step left behind.
  AppDelegate::Services recordingServices() {
    return {
        .showPushAds =
            [this] {
              steps.push_back("showPushAds");
              atFirstAdStep = {TQSettingRecode::getSet("localhostURL").value_or("(no address)"),
                               readFile(AppDelegate::portFile()),
                               std::to_string(std::filesystem::exists(AppDelegate::gameFolder() / "index.html"))};
            },
        .showAdsFullScreen = [this] { steps.push_back("showAdsFullScreen"); },
        .startAnalytics = [this](const std::string& key) { steps.push_back("startAnalytics " + key); },
        .configureRatingPrompt =
            [this](const std::string& bundleID, unsigned uses, double days) {
              steps.push_back("configureRatingPrompt " + bundleID + " " + std::to_string(uses) + " " +
                              std::to_string(days));
            },
        .showAdsTail = [this] { steps.push_back("showAdsTail"); },
    };
  }

  testing_support::ManualMainLoop main;
  TempDir dir;
  std::filesystem::path bundle = dir / "bundle";
  std::vector<std::string> steps;
  std::vector<std::string> atFirstAdStep;  // address, port file, whether the game is unpacked
};

const std::vector<std::string> kExpectedSteps = {
    "showPushAds",
    "showAdsFullScreen",
    std::string("startAnalytics ") + deployment::kAnalyticsKey,
    "configureRatingPrompt com.example.order 3 " + std::to_string(0.0),
    "showAdsTail",
};

TEST_F(AppDelegateLaunch, ServerFirstThenAdsAnalyticsRatingPromptAndTheAdTailLast) {
  AppDelegate delegate(recordingServices());
  EXPECT_TRUE(delegate.didFinishLaunching(platform::Application::shared()));

  EXPECT_EQ(steps, kExpectedSteps);
  ASSERT_TRUE(delegate.server());
  const auto port = std::to_string(delegate.server()->listeningPort());
  EXPECT_THAT(atFirstAdStep, ElementsAre("http://127.0.0.1:" + port, port, "1"));
}

TEST_F(AppDelegateLaunch, ServerThatCannotStartLeavesTheOtherStepsInTheirOrder) {
  platform::HttpServer other;
  ASSERT_FALSE(other.start());
  writeFile(AppDelegate::portFile(), std::to_string(other.listeningPort()));

  AppDelegate delegate(recordingServices());
  EXPECT_TRUE(delegate.didFinishLaunching(platform::Application::shared()));

  EXPECT_EQ(steps, kExpectedSteps);
  EXPECT_TRUE(delegate.server()) << "kept even when it did not start";
  EXPECT_THAT(atFirstAdStep, ElementsAre("(no address)", std::to_string(other.listeningPort()), "1"));
}

}  // namespace
