// The real program on homes reached through linked folders, as users link folders to other disks: the
// links above the files it keeps are followed, so the game shows and its settings and counts are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/GamehostTest.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

namespace e2e {
namespace {

constexpr std::uint32_t kPageColour = 0x2A7AE2;  // the test page's background

// Where the home is and how the program learns of it.
struct HomeLayout {
  std::filesystem::path home;  // as the program names it, links and all
  bool onCommandLine = true;
  std::vector<std::string> environment;
};

// The folder `link` names is `folder`, made on another "disk" under the test's folder.
void linkFolder(const std::filesystem::path& link, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(link.parent_path());
  std::filesystem::create_directory_symlink(folder, link);
}

struct LayoutCase {
  const char* title;
  HomeLayout (*make)(const std::filesystem::path& dir);
  friend void PrintTo(const LayoutCase& item, std::ostream* out) { *out << item.title; }
};

const LayoutCase kLayouts[] = {
    {"LinkedHome",
     [](const std::filesystem::path& dir) {
       linkFolder(dir / "home-link", dir / "disk" / "home");
       return HomeLayout{dir / "home-link", true, {}};
     }},
    {"LinkedDocumentsAndLibrary",
     [](const std::filesystem::path& dir) {
       for (const char* folder : {"Documents", "Library"}) linkFolder(dir / "home" / folder, dir / "disk" / folder);
       return HomeLayout{dir / "home", true, {}};
     }},
    // A linked ~/.local/share: the default home lies under it.
    {"DefaultHomeUnderLinkedDataHome",
     [](const std::filesystem::path& dir) {
       linkFolder(dir / "share-link", dir / "disk" / "share");
       return HomeLayout{
           dir / "share-link" / "com.example.e2e", false, {"XDG_DATA_HOME=" + (dir / "share-link").string()}};
     }},
};

class LinkedHome : public GamehostTest, public testing::WithParamInterface<LayoutCase> {
 protected:
  LinkedHome() : GamehostTest(E2E_GAME) {}

  // Launches on the layout, waits for the screenshot and the banner's show, and ends the program.
  Launch launchUntilShown(const HomeLayout& layout, const std::filesystem::path& shot) {
    auto run = launch(layout.environment, {"--screenshot", shot.string()});
    EXPECT_TRUE(run.port) << run.process->output();
    EXPECT_TRUE(waitForEach(*run.process, {"Screenshot saved to", "banner显示成功"}, 90.0)) << run.process->output();
    EXPECT_EQ(run.terminate(), 0) << run.process->output();
    return run;
  }
};

TEST_P(LinkedHome, ShowsTheGameAndKeepsItsSettingsAndCounts) {
  const auto layout = GetParam().make(dir.path());
  ASSERT_FALSE(getenv("XDG_DATA_HOME") && !layout.onCommandLine) << "the test's own setting would win";
  home = layout.home;
  homeOnCommandLine = layout.onCommandLine;

  std::optional<std::uint16_t> firstPort;
  for (const std::string count : {"1", "2"}) {
    SCOPED_TRACE("launch " + count);
    const auto shot = dir / ("screen-" + count + ".png");
    const auto run = launchUntilShown(layout, shot);
    ASSERT_TRUE(run.port);
    const testing_support::PngImage image(shot);
    ASSERT_TRUE(image.read()) << "no PNG at " << shot;
    EXPECT_TRUE(testing_support::keepPicture(image.surface, "linked-home", GetParam().title + ("-" + count)));
    EXPECT_EQ(testing_support::rgbAt(image.surface, 160, 100), kPageColour) << "the game is not shown";
    EXPECT_EQ(setting("localhostURL"), "http://127.0.0.1:" + std::to_string(*run.port)) << run.process->output();
    EXPECT_EQ(keychainItem("adShowCount_1"), count) << run.process->output();
    // The port file of the first launch is read by the second, which asks for the same port.
    if (firstPort) {
      EXPECT_EQ(run.port, firstPort);
    }
    firstPort = run.port;
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, LinkedHome, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.title); });

// In a linked home too, a link at the port file is replaced by the file, never written through.
using LinkedHomePortFile = GamehostTest;

TEST_F(LinkedHomePortFile, ALinkAtItIsReplacedNotWrittenThroughAndItsTargetKept) {
  linkFolder(dir / "home-link", dir / "disk" / "home");
  home = dir / "home-link";
  const auto target = dir / "elsewhere.txt";
  writeFile(target, "kept");
  std::filesystem::create_directories(portFile().parent_path());
  std::filesystem::create_symlink(target, portFile());

  auto run = launchServing();
  ASSERT_TRUE(run.port);
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
  EXPECT_FALSE(std::filesystem::is_symlink(portFile()));
  EXPECT_EQ(readFile(portFile()), std::to_string(*run.port));
  EXPECT_EQ(readFile(target), "kept");
}

}  // namespace
}  // namespace e2e
