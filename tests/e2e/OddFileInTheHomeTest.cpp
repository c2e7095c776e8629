// The real program on a home where a file it keeps is a FIFO or a link to a device: nothing waits on
// it or reads it without end, the game shows, and the file is replaced by one of the program's own. The
// home is reached through a linked folder, as users keep homes on another disk, and that link is followed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/e2e/GamehostTest.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

namespace e2e {
namespace {

constexpr std::uint32_t kPageColour = 0x2A7AE2;  // the test page's background

enum class Kind { Fifo, LinkToDevZero };

struct OddFileCase {
  const char* title;
  const char* path;  // in the home
  Kind kind;
  friend void PrintTo(const OddFileCase& item, std::ostream* out) { *out << item.title; }
};

class OddFileInTheHome : public GamehostTest, public testing::WithParamInterface<OddFileCase> {
 protected:
  OddFileInTheHome() : GamehostTest(E2E_GAME) {
    std::filesystem::create_directories(dir / "disk" / "home");
    std::filesystem::create_directory_symlink(dir / "disk" / "home", dir / "home-link");
    home = dir / "home-link";
  }

  void makeOddFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    if (GetParam().kind == Kind::Fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", file);
    }
  }
};

TEST_P(OddFileInTheHome, TheGameShowsAndTheFileIsReplaced) {
  const auto file = home / GetParam().path;
  makeOddFile(file);
  const auto shot = dir / "screen.png";

  auto run = launch({}, {"--screenshot", shot.string()});
  const bool shown = run.port && run.process->waitForLine("Screenshot saved to", 90.0);
  // A launch that hangs on the file ends only this way.
  if (!shown) run.process->stop(SIGKILL);
  ASSERT_TRUE(shown) << run.process->output();
  const testing_support::PngImage image(shot);
  ASSERT_TRUE(image.read()) << "no PNG at " << shot;
  EXPECT_TRUE(testing_support::keepPicture(image.surface, "odd-file", GetParam().title));
  EXPECT_EQ(testing_support::rgbAt(image.surface, 160, 100), kPageColour) << "the game is not shown";
  EXPECT_EQ(run.terminate(), 0) << run.process->output();

  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << run.process->output();
  EXPECT_EQ(readFile(portFile()), std::to_string(*run.port));
}

INSTANTIATE_TEST_SUITE_P(
    E2e, OddFileInTheHome,
    testing::Values(OddFileCase{"FifoAtThePortFile", "Documents/port.recode", Kind::Fifo},
                    OddFileCase{"FifoAtTheRatingPromptsState", "Library/Preferences/rating-prompt.json", Kind::Fifo},
                    OddFileCase{"FifoAtTheAnalyticsLog", "Documents/analytics.jsonl", Kind::Fifo},
                    OddFileCase{"PortFileLinkedToDevZero", "Documents/port.recode", Kind::LinkToDevZero}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace e2e
