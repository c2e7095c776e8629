// The real program on a home where a file it keeps cannot be read: a folder in place of a small file
// reads as absent, and a database that never reads is got past; the launch goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/GamehostTest.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

namespace e2e {
namespace {

struct KeptFileCase {
  const char* title;
  const char* path;  // in the home
  friend void PrintTo(const KeptFileCase& item, std::ostream* out) { *out << item.title; }
};

class FolderInPlaceOfAFile : public GamehostTest, public testing::WithParamInterface<KeptFileCase> {};

TEST_P(FolderInPlaceOfAFile, ReadsAsAbsentAndTheGameIsServed) {
  std::filesystem::create_directories(home / GetParam().path / "inside");

  auto run = launchServing();
  ASSERT_TRUE(run.port) << run.process->output();
  EXPECT_EQ(get(*run.port, "/index.html").status, 200);
  EXPECT_EQ(setting("localhostURL"), "http://127.0.0.1:" + std::to_string(*run.port));
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
}

INSTANTIATE_TEST_SUITE_P(E2e, FolderInPlaceOfAFile,
                         testing::Values(KeptFileCase{"PortFile", "Documents/port.recode"},
                                         KeptFileCase{"RatingPromptFile", "Library/Preferences/rating-prompt.json"}),
                         [](const auto& info) { return std::string(info.param.title); });

constexpr std::uint32_t kPageColour = 0x2A7AE2;  // the test page's background

struct DatabaseCase {
  const char* title;
  // Puts at a database's path what never reads as one.
  void (*make)(const std::filesystem::path& file);
  bool setAside;  // moved aside for a new file; otherwise refused, and kept in memory for the launch
  friend void PrintTo(const DatabaseCase& item, std::ostream* out) { *out << item.title; }
};

const std::string kNotADatabase(4096, '#');

class UnusableDatabases : public GamehostTest, public testing::WithParamInterface<DatabaseCase> {
 protected:
  UnusableDatabases() : GamehostTest(E2E_GAME) {}

  [[nodiscard]] std::vector<std::filesystem::path> databases() const {
    return {home / "Documents" / "BOOKINFO.db", home / "Library" / "Keychain.db"};
  }
};

// A damaged settings database showed a black game at every launch, and a damaged keychain file cost
// the banner for good.
TEST_P(UnusableDatabases, TheGameAndItsBannerAreShown) {
  for (const auto& file : databases()) GetParam().make(file);
  const auto shot = dir / "screen.png";
  auto run = launch({}, {"--screenshot", shot.string()});
  ASSERT_TRUE(run.port) << run.process->output();
  EXPECT_TRUE(waitForEach(*run.process, {"Screenshot saved to", "banner显示成功"}, 90.0)) << run.process->output();
  EXPECT_EQ(run.terminate(), 0) << run.process->output();

  const testing_support::PngImage image(shot);
  ASSERT_TRUE(image.read()) << "no PNG at " << shot;
  EXPECT_TRUE(testing_support::keepPicture(image.surface, "unusable-database", GetParam().title));
  EXPECT_EQ(testing_support::rgbAt(image.surface, 160, 100), kPageColour) << "the game is not shown";
  if (GetParam().setAside) {
    EXPECT_EQ(setting("localhostURL"), "http://127.0.0.1:" + std::to_string(*run.port)) << run.process->output();
    EXPECT_EQ(keychainItem("adShowCount_1"), "1") << run.process->output();
    for (const auto& file : databases()) EXPECT_EQ(readFile(file.string() + ".damaged"), kNotADatabase) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    E2e, UnusableDatabases,
    testing::Values(
        DatabaseCase{"NotADatabase", [](const std::filesystem::path& file) { writeFile(file, kNotADatabase); }, true},
        DatabaseCase{"Folder",
                     [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "inside"); },
                     false}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace e2e
