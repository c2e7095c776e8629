// The real program showing the test game (tests/e2e/game) in WebKitGTK on the virtual display: the page
// comes from the program's own server with network A's test banner under it, its messages are logged and
// handled, the window is kept as a screenshot, and the program stays up until it is told to end.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Deployment.h"
#include "tests/e2e/GamehostTest.h"
#include "tests/support/DesktopURLRecorder.h"
#include "tests/support/DisplayTesting.h"

namespace e2e {
namespace {

constexpr const char* kBundleID = "com.example.e2e";
constexpr std::uint32_t kPageColour = 0x2A7AE2;  // the test page's background
// Network A's test banner: full width, 50 high in portrait and 32 in landscape, amber border, pale
// amber fill.
constexpr int kPortraitBannerHeight = 50;
constexpr int kLandscapeBannerHeight = 32;
constexpr std::uint32_t kBannerBorderColour = 0xE0A000;
constexpr std::uint32_t kBannerFillColour = 0xFFF3C4;

// What the test page posts once it has loaded, in order.
std::vector<std::string> postedMessages() {
  std::vector<std::string> messages = {"3^", "2^", "5^"};
  messages.insert(messages.end(), 30, "7^");
  messages.insert(messages.end(), {"42", R"({"kind":"object","list":[1,2]})", "done"});
  return messages;
}

// WebKitGTK hands an object over as a dictionary of its own, so its keys come in no fixed order:
// objects compare with their keys sorted.
std::string withSortedKeys(const std::string& text) {
  const auto value = nlohmann::json::parse(text, nullptr, false);
  return value.is_object() ? value.dump() : text;
}

// The texts of the program's log lines ("date time name[pid] text") that are one of the page's
// messages, in the order logged.
std::vector<std::string> loggedMessages(const std::string& output) {
  const auto posted = postedMessages();
  const std::set<std::string> known(posted.begin(), posted.end());
  const std::regex logLine(R"(^\S+ \S+ \S+\[[0-9]+\] (.*)$)");
  std::vector<std::string> logged;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, logLine)) continue;
    if (const auto text = withSortedKeys(match[1]); known.contains(text)) logged.push_back(text);
  }
  return logged;
}

std::string ratingPage() {
  std::string page = deployment::kRatingPage;
  if (const auto at = page.find("%@"); at != std::string::npos) page.replace(at, 2, kBundleID);
  return page;
}

enum class Channel { Messages, None };

struct ScreenCase {
  const char* title;
  std::vector<std::string> options;
  Channel channel;
  int width, height;  // of the window, as the screen's size in points gives it
  int bannerHeight;
  const char* artefact;
  friend void PrintTo(const ScreenCase& item, std::ostream* out) { *out << item.title; }
};

class GameScreen : public GamehostTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  GameScreen() : GamehostTest(E2E_GAME) {}

  // The screenshot is read from the test's own folder, then kept in the build's artefact folder.
  void keepAsArtefact(const std::filesystem::path& shot) const {
    std::error_code error;
    std::filesystem::create_directories(TEST_ARTEFACTS, error);
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_ARTEFACTS) / GetParam().artefact,
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << "cannot keep the screenshot: " << error.message();
  }
};

TEST_P(GameScreen, ShowsTheGameFromTheLocalServerHandlesItsMessagesAndStaysUp) {
  const auto& screen = GetParam();
  testing_support::DesktopURLRecorder recorder;
  const auto shot = dir / "screen.png";
  auto options = screen.options;
  options.insert(options.end(), {"--screenshot", shot.string()});

  auto run = launch(recorder.environment(), options);
  ASSERT_TRUE(run.port) << run.process->output();

  // The page runs, and so posts, only once WebKitGTK has fetched it from the address the server gave.
  std::vector<std::string> awaited = {"Screenshot saved to|Could not save the screenshot"};
  if (screen.channel == Channel::Messages) awaited.emplace_back(R"(\] done$)");
  ASSERT_TRUE(waitForEach(*run.process, awaited, 90.0)) << run.process->output();
  const auto output = run.process->output();
  EXPECT_NE(output.find("Screenshot saved to " + shot.string()), std::string::npos) << output;

  if (screen.channel == Channel::Messages) {
    EXPECT_EQ(loggedMessages(output), postedMessages()) << output;
    auto opened = recorder.waitForOpened(3, 60.0);
    std::sort(opened.begin(), opened.end());
    std::vector<std::string> expected = {deployment::kDeveloperPage, deployment::kDeveloperPage, ratingPage()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected) << "the rating page once, the developer page twice, nothing for the others";
  } else {
    EXPECT_EQ(loggedMessages(output), std::vector<std::string>{}) << "the older web view has no message channel";
    EXPECT_EQ(recorder.opened(), std::vector<std::string>{});
  }

  const auto page = get(*run.port, "/index.html");
  EXPECT_EQ(page.status, 200) << "the program no longer serves the game";
  EXPECT_EQ(page.body, readFile(std::filesystem::path(E2E_GAME) / "index.html"));

  const testing_support::PngImage image(shot);
  ASSERT_TRUE(image.read()) << "no PNG at " << shot;
  keepAsArtefact(shot);
  const int w = screen.width;
  const int h = screen.height;
  EXPECT_EQ(cairo_image_surface_get_width(image.surface), w);
  EXPECT_EQ(cairo_image_surface_get_height(image.surface), h);
  if (cairo_image_surface_get_width(image.surface) >= w && cairo_image_surface_get_height(image.surface) >= h) {
    // The game fills all but the bottom rows: corners, edges and the row just above the banner, away
    // from the page's status text at 40 % of the height.
    const int bannerTop = h - screen.bannerHeight;
    const std::pair<int, int> gamePoints[] = {
        {0, 0},         {w / 2, 0},         {w - 1, 0},         {2, h / 2},
        {w - 3, h / 2}, {w / 2, 3 * h / 4}, {0, bannerTop - 1}, {w - 1, bannerTop - 1}};
    for (const auto& [x, y] : gamePoints) {
      EXPECT_EQ(testing_support::rgbAt(image.surface, x, y), kPageColour)
          << "the game does not fill the window at " << x << ", " << y;
    }
    // Below it, across the width, the banner of the default entry's network A.
    const std::pair<int, int> bannerBorder[] = {
        {0, bannerTop}, {w - 1, bannerTop}, {0, h - 1}, {w / 2, h - 1}, {w - 1, h - 1}};
    for (const auto& [x, y] : bannerBorder) {
      EXPECT_EQ(testing_support::rgbAt(image.surface, x, y), kBannerBorderColour)
          << "no network A banner border at " << x << ", " << y;
    }
    EXPECT_EQ(testing_support::rgbAt(image.surface, 4, h - screen.bannerHeight / 2), kBannerFillColour);
  }

  EXPECT_EQ(run.terminate(), 0) << run.process->output();
}

INSTANTIATE_TEST_SUITE_P(
    E2e, GameScreen,
    testing::Values(
        ScreenCase{"ScriptWebView", {}, Channel::Messages, 320, 568, kPortraitBannerHeight, "game-screen.png"},
        ScreenCase{"OlderWebView",
                   {"--system-version", "7.1.2"},
                   Channel::None,
                   320,
                   568,
                   kPortraitBannerHeight,
                   "game-screen-older-web-view.png"},
        ScreenCase{"OtherScreen",
                   {"--screen", "375x667@2"},
                   Channel::Messages,
                   375,
                   667,
                   kPortraitBannerHeight,
                   "game-screen-375x667.png"},
        // Wider than high: landscape from the start, so network A's banner runs across the long side.
        ScreenCase{"Landscape",
                   {"--screen", "568x320@2"},
                   Channel::Messages,
                   568,
                   320,
                   kLandscapeBannerHeight,
                   "game-screen-568x320.png"}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace e2e
