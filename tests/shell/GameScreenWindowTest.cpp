// The game screen for real: WebKitGTK in the window presenter on a virtual display (see
// CMakeLists.txt), the test game's page, and the desktop's URL handler replaced by a recorder.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Deployment.h"
#include "ads/MakerServer.h"
#include "app/Startup.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/RatingPrompt.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPresenter.h"
#include "platform/web/WebEngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "shell/ViewController.h"
#include "tests/e2e/HeldPort.h"
#include "tests/support/DesktopURLRecorder.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/TempDir.h"

namespace gamehost {

using testing_support::rgbAt;
using testing_support::runMainContextUntil;

TEST(GameScreenWindow, ShowsTheGameHandlesItsMessagesAndStaysUp) {
  testing_support::DesktopURLRecorder recorder;
  // putenv keeps the very string it is given, so each variable gets a heap copy that outlives the
  // loop. The variables are set before any window or web view starts, so addresses opened later
  // reach the recorder.
  for (const auto& variable : recorder.environment()) putenv(strdup(variable.c_str()));
  std::vector<std::string> logs;
  // Every log line is kept, including the game's messages that the checks below look for.
  platform::setLogSink([&](const std::string& line) { logs.push_back(line); });

  testing_support::TempDir home;
  testing_support::TempDir bundle;
  testing_support::writeFile(bundle / "Info.plist",
                             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>CFBundleIdentifier</key><string>com.example.game</string></dict></plist>");
  platform::Bundle::setMainPath(bundle.path());
  platform::RatingPrompt::shared().setApplicationBundleID("com.example.game");
  // At scale 1 the 320 x 568 screen gives a screenshot whose last column and row are 319 and 567,
  // the corners sampled at the end.
  platform::Screen::main().setMode({{320, 568}, 1});
  // A maker's server that takes the request and never answers: the banner waits for its configuration
  // all through the test, so the game alone fills the window.
  const e2e::HeldPort silentServer;
  ASSERT_TRUE(Startup::prepare(
      home.path(),
      std::make_shared<MakerServer>("http://127.0.0.1:" + std::to_string(silentServer.port()), "com.example.game")));
  TQSettingRecode::set("localhostURL", "file://" GAME_PAGE);

  auto presenter = platform::WindowPresenter::create();
  // A null presenter means no display could be opened.
  ASSERT_TRUE(presenter) << "needs a display: run under xvfb-run";
  // WebKit's data and cache folders are kept inside the temporary home.
  platform::WebEngineFactory::setMaker(
      platform::WebKitEngine::maker(home / "Library" / "WebKit", home / "Library" / "Caches" / "WebKit"));

  auto controller = std::make_shared<ViewController>();
  auto window = std::make_shared<platform::Window>(platform::Screen::main().bounds());
  window->setRootViewController(controller);
  window->makeKeyAndVisible();

  std::optional<bool> written;
  // `written` stays empty until the presenter reports, then holds whether the PNG was saved; the
  // wait below depends on this.
  presenter->saveScreenshotWhenLoaded(
      home / "screen.png", [&](bool ok) { written = ok; }, 30.0);
  const auto hasLine = [&](const std::string& line) { return std::find(logs.begin(), logs.end(), line) != logs.end(); };
  // The screenshot, the "done" line and the opened addresses arrive separately, so the loop waits
  // for all three together.
  ASSERT_TRUE(
      runMainContextUntil([&] { return written.has_value() && hasLine("done") && recorder.opened().size() >= 3; }));
  // The sink is detached before the checks, so no line can be appended while they read `logs`.
  platform::setLogSink(nullptr);

  EXPECT_TRUE(*written);
  EXPECT_TRUE(hasLine("3^") && hasLine("2^") && hasLine("5^") && hasLine("42"));
  // WebKitGTK hands an object over as a dictionary of its own, so its keys come in no fixed order.
  const auto object = nlohmann::json::parse(R"({"kind":"object","list":[1,2]})");
  // Parsing with exceptions off turns lines that are not JSON into a discarded value, which never
  // equals the object, so plain lines are skipped.
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
    return nlohmann::json::parse(line, nullptr, false) == object;
  }));
  // Exactly 30 are required, so missing and repeated deliveries both fail.
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "7^"), 30);

  auto opened = recorder.waitForOpened(3, 2.0);
  // Sorting both lists compares them regardless of the order in which the openings came; the
  // developer page must appear twice.
  std::sort(opened.begin(), opened.end());
  std::vector<std::string> expected = {deployment::kDeveloperPage, deployment::kDeveloperPage,
                                       platform::RatingPrompt::shared().ratingPageURL()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opened, expected) << "one rating page and two developer pages, nothing else";

  // A missing or unreadable PNG shows up as a failed surface status, checked next.
  platform::CairoSurface shot(cairo_image_surface_create_from_png((home / "screen.png").c_str()));
  ASSERT_EQ(cairo_surface_status(shot.get()), CAIRO_STATUS_SUCCESS);
  // All four corners must be the game's one colour, so anything else drawn at any edge fails.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 567}, std::pair{319, 567}}) {
    EXPECT_EQ(rgbAt(shot.get(), x, y), 0x2A7AE2u) << "the game fills the window at " << x << ", " << y;
  }
}

}  // namespace gamehost
