/*
 * Checks the game packer both as the gamehost-pack command run through a shell and as the
 * GamePacker class called directly. Each test packs a sample game into a bundle holding Info.plist
 * and ad.bin, then opens the archive with the password GameArchive derives from the bundle and
 * compares what it extracts with the files written. Broken inputs must fail with status 1, a
 * message and no archive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Deployment.h"
#include "core/archive/GameArchive.h"
#include "platform/foundation/Bundle.h"
#include "platform/zip/ZipArchive.h"
#include "tests/support/Command.h"
#include "tests/support/GameTree.h"
#include "tests/support/TempDir.h"
#include "tools/GamePacker.h"

namespace gamehost {

using testing_support::readTree;
using testing_support::runCommand;
using testing_support::shellQuoted;
using testing_support::summary;
using testing_support::TempDir;
using testing_support::withParentFolders;
using testing_support::writeFile;
using testing_support::writeSampleGame;

namespace {

// The smallest property list given to the bundle; the InfoPlistBroken case swaps it for an
// unterminated tag.
constexpr const char* kInfoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.game</string>
  <key>CFBundleExecutable</key><string>gamehost</string>
</dict></plist>)";

class GamePackerTest : public testing::Test {
 protected:
  // Runs after every member initialiser, so the sample game is already written; writeFile makes
  // the bundle folder itself.
  GamePackerTest() {
    writeFile(bundle / "Info.plist", kInfoPlist);
    writeFile(bundle / "ad.bin", R"({"result":0,"ad":[{"type":1}]})");
  }

  testing_support::CommandResult pack(const std::string& arguments) {
    return runCommand(shellQuoted(GAMEHOST_PACK) + " " + arguments);
  }
  std::string packArguments() const {
    return "--game " + shellQuoted(game.string()) + " --bundle " + shellQuoted(bundle.string());
  }

  // Declared first: members initialise in declaration order and every path below is built from it.
  TempDir dir;
  std::filesystem::path game = dir / "game";
  std::filesystem::path bundle = dir / "bundle";
  std::filesystem::path archive = bundle / "media" / "launch.storyboardc";
  std::filesystem::path out = dir / "out";
  testing_support::FileTree files = writeSampleGame(game);
};

TEST_F(GamePackerTest, PackedGameUnpacksWithInfoZip) {
  const auto packed = pack(packArguments());
  ASSERT_EQ(packed.status, 0) << packed.output;
  // unzip reads the archive apart from the code under test, with the bundle's password on its
  // command line.
  const auto password = GameArchive::password(platform::Bundle(bundle));
  const auto unzipped =
      runCommand("unzip -q -P " + password + " " + shellQuoted(archive.string()) + " -d " + shellQuoted(out.string()));
  EXPECT_EQ(unzipped.status, 0) << unzipped.output;
  EXPECT_EQ(summary(readTree(out)), summary(withParentFolders(files)));
}

TEST_F(GamePackerTest, PackedGameOpensWithTheBundlesPasswordOnly) {
  GamePacker packer("ninechars");
  // pack answers a number here, expected to be 5 for the sample game; error() is shown when it
  // differs.
  ASSERT_EQ(packer.pack(game, bundle), 5u) << packer.error();
  platform::ZipArchive zip;
  // The password derived without the packer's word must fail; only the one derived with ninechars
  // opens the archive.
  EXPECT_FALSE(zip.open(archive, GameArchive::password(platform::Bundle(bundle))));
  ASSERT_TRUE(zip.open(archive, GameArchive::password(platform::Bundle(bundle), "ninechars")));
  EXPECT_TRUE(zip.extractAll(out));
  EXPECT_EQ(summary(readTree(out)), summary(withParentFolders(files)));
}

TEST_F(GamePackerTest, PackingAgainReplacesTheArchive) {
  // Packed with the deployment word, the archive opens with the one-argument password below.
  GamePacker packer(deployment::kArchiveWord);
  ASSERT_TRUE(packer.pack(game, bundle));
  writeFile(game / "index.html", "changed");
  ASSERT_TRUE(packer.pack(game, bundle));
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.open(archive, GameArchive::password(platform::Bundle(bundle))));
  EXPECT_TRUE(zip.extractAll(out)) << zip.lastError()->description;
  EXPECT_EQ(testing_support::readFile(out / "index.html"), "changed");
  // Exactly one entry beside the archive: the second pack replaced it and left no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(archive.parent_path()), {}), 1) << "no leftovers";
}

// breakInputs damages the fixture's game or bundle before packing; message must appear in the
// output; PrintTo shows only the title.
struct ErrorCase {
  const char* title;
  void (*breakInputs)(const std::filesystem::path& game, const std::filesystem::path& bundle);
  const char* message;
  friend void PrintTo(const ErrorCase& item, std::ostream* out) { *out << item.title; }
};

class GamePackerErrors : public GamePackerTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(GamePackerErrors, SayWhatIsWrongAndWriteNothing) {
  GetParam().breakInputs(game, bundle);
  const auto packed = pack(packArguments());
  // Status 1 marks bad inputs, apart from the 2 that CommandLine expects for bad arguments.
  EXPECT_EQ(packed.status, 1);
  EXPECT_NE(packed.output.find(GetParam().message), std::string::npos) << packed.output;
  EXPECT_FALSE(std::filesystem::exists(archive));
}

// The last lambda names each instance after its title.
INSTANTIATE_TEST_SUITE_P(
    Inputs, GamePackerErrors,
    testing::Values(ErrorCase{"GameFolderMissing",
                              [](const auto& game, const auto&) { std::filesystem::remove_all(game); },
                              "game folder not found"},
                    ErrorCase{"InfoPlistMissing",
                              [](const auto&, const auto& bundle) { std::filesystem::remove(bundle / "Info.plist"); },
                              "Info.plist not found"},
                    ErrorCase{"InfoPlistBroken",
                              [](const auto&, const auto& bundle) { writeFile(bundle / "Info.plist", "<plist"); },
                              "Info.plist is not a property list"},
                    ErrorCase{"AdMissing",
                              [](const auto&, const auto& bundle) { std::filesystem::remove(bundle / "ad.bin"); },
                              "ad.bin not found"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(GamePackerTest, CommandLine) {
  const auto help = pack("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("usage: gamehost-pack --game DIR --bundle DIR"), std::string::npos) << help.output;
  // No arguments, a flag missing its value, a bundle without a game and an unknown flag must each
  // exit 2 and print the usage.
  for (const auto* arguments : {"", "--game", "--bundle x", "--frobnicate"}) {
    const auto wrong = pack(arguments);
    EXPECT_EQ(wrong.status, 2) << arguments;
    EXPECT_NE(wrong.output.find("usage:"), std::string::npos) << wrong.output;
  }
}

}  // namespace

}  // namespace gamehost
