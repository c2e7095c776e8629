#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/MakerServer.h"
#include "app/Startup.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/WebEngineFactory.h"
#include "platform/web/WebView.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TempDir.h"

namespace gamehost {

// A game screen's world: a manual main loop, a bundle with an Info.plist, a 320 x 568 screen, a fresh
// home prepared as the program's start-up prepares it (settings table, ad services against a maker's
// server that refuses every connection), system version 8.0, headless web views, and a recorder in
// place of the desktop's URL handler and of the log.
class GameScreenFixture : public ::testing::Test {
 protected:
  struct RecordingOpener : platform::URLOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
      opened.push_back(url);
      return true;
    }
  };

  void SetUp() override {
    platform::Bundle::setMainPath(bundle_.path());
    writeInfoPlist("");
    platform::Screen::main().setMode({{320, 568}, 2});
    ASSERT_TRUE(Startup::prepare(home_.path(), std::make_shared<MakerServer>(noServer_.url(""), "com.example.game")));
    platform::Device::current().setSystemVersion("8.0");
    platform::WebEngineFactory::setMaker(nullptr);
    platform::Application::shared().setURLOpener(opener_);
    platform::setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }

  void TearDown() override {
    platform::setLogSink(nullptr);
    platform::Application::shared().setURLOpener(nullptr);
    platform::WebEngineFactory::setMaker(nullptr);
    platform::Device::current().setSystemVersion(platform::Device::kDefaultSystemVersion);
    platform::Screen::main().setMode(platform::Screen::kDefaultMode);
  }

  // `entries` goes inside the property list's dictionary.
  void writeInfoPlist(const std::string& entries) {
    testing_support::writeFile(bundle_ / "Info.plist",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<plist version=\"1.0\"><dict>"
                               "<key>CFBundleIdentifier</key><string>com.example.game</string>" +
                                   entries + "</dict></plist>\n");
  }

  static platform::HeadlessWebEngine& headless(platform::View& webView) {
    return dynamic_cast<platform::HeadlessWebEngine&>(dynamic_cast<platform::WebView&>(webView).engine());
  }

  testing_support::ManualMainLoop loop_;
  testing_support::RefusingPort noServer_;
  testing_support::TempDir home_;
  testing_support::TempDir bundle_;
  std::shared_ptr<RecordingOpener> opener_ = std::make_shared<RecordingOpener>();
  std::vector<std::string> logs_;
};

}  // namespace gamehost
