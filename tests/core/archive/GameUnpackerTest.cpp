#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/archive/GameUnpacker.h"
#include "tests/support/GameTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipEntries.h"

namespace gamehost {

using testing_support::FileTree;
using testing_support::readTree;
using testing_support::TempDir;
using testing_support::writeFile;
using testing_support::ZipEntry;

namespace {

constexpr const char* kPassword = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kFolder = "AB19-825F-FECBAA85-AC66";

const std::vector<ZipEntry> kGame = {{"index.html", AE_IFREG, "page"}, {"js/game.js", AE_IFREG, "script"}};
// The caches folder once kGame is in place, and nothing else.
const FileTree kUnpacked = {
    {std::string(kFolder) + "/", ""},
    {std::string(kFolder) + "/index.html", "page"},
    {std::string(kFolder) + "/js/", ""},
    {std::string(kFolder) + "/js/game.js", "script"},
};

class GameUnpackerTest : public testing::Test {
 protected:
  [[nodiscard]] platform::Result<void> unpack(const std::vector<ZipEntry>& entries,
                                              const std::string& password = kPassword) {
    testing_support::writeZipEntries(archive, entries, password);
    return GameUnpacker(folder).unpack(archive, kPassword);
  }

  TempDir dir;
  std::filesystem::path archive = dir / "launch.storyboardc";
  std::filesystem::path caches = dir / "caches";
  std::filesystem::path folder = caches / kFolder;
  std::filesystem::path side = caches / (std::string(kFolder) + ".unpacking");
};

TEST_F(GameUnpackerTest, UnpacksIntoAMissingOrAnEmptyFolder) {
  std::filesystem::create_directories(caches);
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), kUnpacked);

  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(GameUnpacker(folder).folderIsEmpty());
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), kUnpacked);
  EXPECT_FALSE(GameUnpacker(folder).folderIsEmpty());
}

// A launch killed while unpacking leaves the side folder behind; it must not leak into the game.
TEST_F(GameUnpackerTest, SideFolderLeftByAnEarlierLaunchIsRemoved) {
  writeFile(side / "index.html", "half of an older game");
  writeFile(side / "stale.txt", "from a killed launch");
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), kUnpacked);

  writeFile(side / "stale.txt", "from a killed launch");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(unpack(kGame, "another password"));
  EXPECT_EQ(readTree(caches), FileTree{});
}

// What the game folder and the caches hold before a failing unpack, and what makes it fail.
struct FailureCase {
  const char* title;
  std::vector<ZipEntry> entries;
  std::string password;
  FileTree before;  // in the caches folder
  friend void PrintTo(const FailureCase& item, std::ostream* out) { *out << item.title; }
};

class GameUnpackerFailure : public GameUnpackerTest, public testing::WithParamInterface<FailureCase> {};

// Once the game folder kept whatever came out before the failure, was never empty again, and so was
// never unpacked again.
TEST_P(GameUnpackerFailure, LeavesTheCachesAsTheyWereSoTheNextLaunchTriesAgain) {
  for (const auto& [name, bytes] : GetParam().before) {
    if (name.ends_with('/')) std::filesystem::create_directories(caches / name);
    else writeFile(caches / name, bytes);
  }
  std::filesystem::create_directories(caches);

  const auto unpacked = unpack(GetParam().entries, GetParam().password);
  ASSERT_FALSE(unpacked);
  EXPECT_FALSE(unpacked.error().description.empty());
  EXPECT_EQ(readTree(caches), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, GameUnpackerFailure,
    testing::Values(
        FailureCase{"EntryOutsideTheFolderAfterAGoodOne",
                    {{"index.html", AE_IFREG, "page"}, {"../escaped.txt", AE_IFREG, "outside"}},
                    kPassword,
                    {}},
        FailureCase{"LinkAfterAGoodOne",
                    {{"index.html", AE_IFREG, "page"}, {"up", AE_IFLNK, "/"}},
                    kPassword,
                    {{std::string(kFolder) + "/", ""}}},
        FailureCase{"WrongPassword", kGame, "another password", {}},
        FailureCase{"GameFolderNotEmpty",
                    kGame,
                    kPassword,
                    {{std::string(kFolder) + "/", ""}, {std::string(kFolder) + "/kept.txt", "kept"}}}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace

}  // namespace gamehost
