// The real program on a temporary home: when the game is unpacked, what is served, what is remembered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/archive/GameArchive.h"
#include "platform/foundation/Bundle.h"
#include "tests/e2e/GamehostTest.h"
#include "tests/support/ZipEntries.h"

namespace e2e {
namespace {

using UnpackTest = GamehostTest;

TEST_F(UnpackTest, FirstLaunchUnpacksServesAndRemembersThePort) {
  auto run = launchServing();
  ASSERT_TRUE(run.port);
  const auto address = "http://127.0.0.1:" + std::to_string(*run.port);
  EXPECT_NE(run.process->output().find("Setting document root: " + gameFolder().string() + "\n"), std::string::npos)
      << run.process->output();

  EXPECT_EQ(folderNow(), unpackedGame());
  const auto page = get(*run.port, "/index.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.body, files.at("index.html"));
  EXPECT_EQ(get(*run.port, "/js/game.js").body, files.at("js/game.js"));
  EXPECT_EQ(setting("localhostURL"), address);
  EXPECT_EQ(readFile(portFile()), std::to_string(*run.port));
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
}

TEST_F(UnpackTest, WithoutADisplayTheGameIsServedAndTheProgramEndsCleanly) {
  auto run = launch({"DISPLAY="});
  ASSERT_TRUE(run.port) << run.process->output();
  EXPECT_EQ(get(*run.port, "/index.html").status, 200);
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
}

TEST_F(UnpackTest, LaterLaunchAsksForTheSamePortAndDoesNotUnpack) {
  auto first = launchServing();
  ASSERT_TRUE(first.port);
  ASSERT_EQ(first.terminate(), 0);
  std::filesystem::remove(gameFolder() / "js" / "game.js");
  writeFile(gameFolder() / "index.html", "edited by hand");

  auto second = launchServing();
  EXPECT_EQ(second.port, first.port);
  EXPECT_FALSE(std::filesystem::exists(gameFolder() / "js" / "game.js"));
  EXPECT_EQ(get(*second.port, "/index.html").body, "edited by hand");
  EXPECT_EQ(get(*second.port, "/js/game.js").status, 404);
  EXPECT_EQ(second.terminate(), 0);
}

TEST_F(UnpackTest, FolderHoldingOneStaleFileIsNotRefreshed) {
  writeFile(gameFolder() / "stale.txt", "from an older game");
  auto run = launchServing();
  ASSERT_TRUE(run.port);
  EXPECT_EQ(readTree(gameFolder()), (FileTree{{"stale.txt", "from an older game"}}));
  EXPECT_EQ(get(*run.port, "/index.html").status, 404);
  EXPECT_EQ(get(*run.port, "/stale.txt").body, "from an older game");
}

// A launch killed while unpacking leaves only the side folder beside the game folder.
TEST_F(UnpackTest, SideFolderOfAKilledLaunchIsRemovedAndTheGameUnpacked) {
  writeFile(sideFolder() / "index.html", "half of a game");
  auto run = launchServing();
  ASSERT_TRUE(run.port);
  EXPECT_EQ(folderNow(), unpackedGame());
  EXPECT_FALSE(std::filesystem::exists(sideFolder()));
  EXPECT_EQ(get(*run.port, "/index.html").body, files.at("index.html"));
}

TEST_F(UnpackTest, EmptiedFolderIsUnpackedAgain) {
  ASSERT_EQ(launchServing().terminate(), 0);
  std::filesystem::remove_all(gameFolder());
  std::filesystem::create_directory(gameFolder());

  auto again = launchServing();
  ASSERT_TRUE(again.port);
  EXPECT_EQ(folderNow(), unpackedGame());
  EXPECT_EQ(get(*again.port, "/index.html").status, 200);
}

// An archive that cannot be unpacked, and what it takes to make one.
struct BadArchiveCase {
  const char* title;
  void (*spoil)(GamehostTest& test, const std::filesystem::path& archive);
  friend void PrintTo(const BadArchiveCase& item, std::ostream* out) { *out << item.title; }
};

class BadArchive : public GamehostTest, public testing::WithParamInterface<BadArchiveCase> {
 public:
  // Packed while the bundle had another ad.bin, so the password is another one.
  static void packWithOtherPassword(GamehostTest& test, const std::filesystem::path&) {
    auto& self = static_cast<BadArchive&>(test);
    writeFile(self.bundle / "ad.bin", R"({"result":0,"ad":[]})");
    self.pack();
    writeFile(self.bundle / "ad.bin", kAdText);
  }
};

TEST_P(BadArchive, ExtractsNothingAndTheLaunchGoesOn) {
  const auto archive = bundle / "media" / "launch.storyboardc";
  GetParam().spoil(*this, archive);

  auto run = launchServing();
  ASSERT_TRUE(run.port);
  EXPECT_TRUE(readTree(gameFolder()).empty());
  EXPECT_FALSE(std::filesystem::exists(sideFolder()));
  EXPECT_EQ(get(*run.port, "/index.html").status, 404);
  EXPECT_EQ(setting("localhostURL"), "http://127.0.0.1:" + std::to_string(*run.port));
  EXPECT_EQ(run.terminate(), 0);

  // The folder stayed empty, so a good archive in the bundle is unpacked at the next launch.
  pack();
  auto next = launchServing();
  EXPECT_EQ(folderNow(), unpackedGame());
}

INSTANTIATE_TEST_SUITE_P(
    E2e, BadArchive,
    testing::Values(
        BadArchiveCase{"WrongPassword", &BadArchive::packWithOtherPassword},
        BadArchiveCase{"Corrupt",
                       [](GamehostTest&, const std::filesystem::path& archive) {
                         writeFile(archive, "PK\x03\x04 this is no zip archive " + std::string(4000, 'x'));
                       }},
        BadArchiveCase{"Truncated",
                       [](GamehostTest&, const std::filesystem::path& archive) {
                         const auto bytes = readFile(archive);
                         writeFile(archive, bytes.substr(0, bytes.size() / 2));
                       }},
        BadArchiveCase{"Missing",
                       [](GamehostTest&, const std::filesystem::path& archive) { std::filesystem::remove(archive); }}),
    [](const auto& info) { return std::string(info.param.title); });

// Security: the archive is outside input. A hostile entry stops the unpacking; nothing is written
// outside the game folder and the launch goes on. Unpacking is all or nothing, so the good entry before
// the hostile one is not served either, and every launch tries again.
struct HostileCase {
  const char* title;
  std::vector<testing_support::ZipEntry> entries;  // "{dir}" stands for the test's own temporary folder
  friend void PrintTo(const HostileCase& item, std::ostream* out) { *out << item.title; }
};

class Security_HostileArchive : public GamehostTest, public testing::WithParamInterface<HostileCase> {
 protected:
  // Everything in the temporary folder apart from the game folder and the files the program keeps (the
  // keychain file holds the cached ad configuration).
  FileTree outsideTheGame() const {
    auto tree = readTree(dir.path());
    std::erase_if(tree, [](const auto& item) {
      return item.first.starts_with("home/Library/Caches/") || item.first.starts_with("home/Documents/") ||
             item.first.starts_with("home/Library/Preferences/") || item.first.starts_with("home/Library/WebKit/") ||
             item.first.starts_with("home/Library/Keychain.db") || item.first.starts_with("bundle/");
    });
    return tree;
  }
};

TEST_P(Security_HostileArchive, WritesNothingOutsideTheGameFolderAndLeavesNoGame) {
  writeFile(dir / "victim.txt", "untouched");
  std::filesystem::create_directories(home / "Library" / "Caches");
  const auto before = outsideTheGame();
  auto entries = GetParam().entries;
  for (auto& entry : entries) {
    for (auto* text : {&entry.name, &entry.bytes}) {
      if (text->starts_with("{dir}")) text->replace(0, 5, dir.path().string());
    }
  }
  testing_support::writeZipEntries(bundle / "media" / "launch.storyboardc", entries,
                                   gamehost::GameArchive::password(platform::Bundle(bundle)));

  for (int launch = 1; launch <= 2; ++launch) {
    auto run = launchServing();
    ASSERT_TRUE(run.port);
    EXPECT_NE(run.process->output().find("Cannot unpack the game: "), std::string::npos) << "launch " << launch;
    EXPECT_EQ(outsideTheGame(), before);
    EXPECT_EQ(readFile(dir / "victim.txt"), "untouched");
    EXPECT_EQ(get(*run.port, "/index.html").status, 404);
    EXPECT_FALSE(std::filesystem::exists(gameFolder()));
    EXPECT_FALSE(std::filesystem::exists(sideFolder()));
    EXPECT_EQ(run.terminate(), 0);
  }
}

// The game folder is <dir>/home/Library/Caches/<folder>, four levels below the temporary folder.
INSTANTIATE_TEST_SUITE_P(
    E2e, Security_HostileArchive,
    testing::Values(
        HostileCase{"DotDot", {{"index.html", AE_IFREG, "first entry"}, {"../../../../victim.txt", AE_IFREG, "pwned"}}},
        HostileCase{"DotDotBackslash",
                    {{"index.html", AE_IFREG, "first entry"}, {"..\\..\\..\\..\\victim.txt", AE_IFREG, "pwned"}}},
        HostileCase{"Absolute", {{"index.html", AE_IFREG, "first entry"}, {"{dir}/victim.txt", AE_IFREG, "pwned"}}},
        HostileCase{"Symlink",
                    {{"index.html", AE_IFREG, "first entry"},
                     {"up", AE_IFLNK, "{dir}"},
                     {"up/victim.txt", AE_IFREG, "pwned"}}}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace e2e
