/*
 * Checks ZipArchive against archives made by the Info-ZIP command-line tools, and checks ZipWriter
 * output against unzip, all with one password. Each test starts from a sample game written into a
 * temporary folder. Archives are built from it with zip, and extraction goes to a target two
 * levels down. Further tests cover a wrong password, files that are not archives, truncation, a
 * damaged entry, overwriting existing files, calls without an open archive, and an archive with no
 * encryption.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipWriter.h"
#include "tests/support/Command.h"
#include "tests/support/GameTree.h"
#include "tests/support/TempDir.h"

using platform::ZipArchive;
using testing_support::readFile;
using testing_support::readTree;
using testing_support::runCommand;
using testing_support::shellQuoted;
using testing_support::summary;
using testing_support::TempDir;
using testing_support::withParentFolders;
using testing_support::writeFile;
using testing_support::writeSampleGame;

namespace {

// Password for every encrypted archive here, passed to ZipArchive as well as on the zip and unzip
// command lines.
constexpr const char* kPassword = "0123456789ABCDEF0123456789ABCDEF";

class ZipArchiveTest : public testing::Test {
 protected:
  // Packs the sample game with Info-ZIP; `method` is zip's "-0" (stored) or "-9" (deflated).
  std::filesystem::path zipWithInfoZip(const std::string& method, const std::string& password = kPassword) {
    const auto archive = dir / "game.zip";
    // Runs zip from inside the game folder, so entry names are relative to it. -r adds folders
    // recursively, -q silences output and -P sets the password.
    const auto result = runCommand("cd " + shellQuoted(game.string()) + " && zip -q -r " + method + " -P " + password +
                                   " " + shellQuoted(archive.string()) + " .");
    EXPECT_EQ(result.status, 0) << result.output;
    return archive;
  }

  // extractAll runs even when open failed, so a failed open is also checked to extract nothing.
  // The result is true only if both steps succeed.
  bool unpack(const std::filesystem::path& archive, const std::string& password = kPassword) {
    ZipArchive zip;
    const bool opened = zip.open(archive, password);
    const bool extracted = zip.extractAll(target);
    zip.close();
    return opened && extracted;
  }

  TempDir dir;
  std::filesystem::path game = dir / "game";
  std::filesystem::path target = dir / "caches" / "folder";
  // Members are initialised in order, so dir exists before the sample game is written under it,
  // and files holds what was written.
  testing_support::FileTree files = writeSampleGame(game);
};

class InfoZipArchive : public ZipArchiveTest, public testing::WithParamInterface<const char*> {};

TEST_P(InfoZipArchive, UnpacksEveryEntryWithItsBytes) {
  const auto archive = zipWithInfoZip(GetParam());
  EXPECT_TRUE(unpack(archive));
  // readTree lists folders too, so the parent folders of the game's files are added to the
  // expectation before comparing.
  EXPECT_EQ(summary(readTree(target)), summary(withParentFolders(files)));
}

INSTANTIATE_TEST_SUITE_P(StoredAndDeflated, InfoZipArchive, testing::Values("-0", "-9"));

TEST_F(ZipArchiveTest, OurArchiveUnpacksWithInfoZip) {
  platform::ZipWriter writer;
  ASSERT_TRUE(writer.create(dir / "ours.zip", kPassword));
  for (const auto& [name, bytes] : files) {
    // Names ending in a slash are folders and are added with their source folder; the rest are
    // files read from the game.
    ASSERT_TRUE(name.ends_with('/') ? writer.addFolder(name, game / name) : writer.addFile(name, game / name));
  }
  ASSERT_TRUE(writer.close());
  // Only the parent of the target is created, because unzip's -d argument names the target itself.
  std::filesystem::create_directories(target.parent_path());

  const auto result = runCommand("unzip -q -P " + std::string(kPassword) + " " +
                                 shellQuoted((dir / "ours.zip").string()) + " -d " + shellQuoted(target.string()));
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(summary(readTree(target)), summary(withParentFolders(files)));
}

TEST_F(ZipArchiveTest, WrongPasswordOpensNothingAndExtractsNothing) {
  const auto archive = zipWithInfoZip("-9");
  ZipArchive zip;
  // A wrong password fails at open and sets an error; extraction then answers false and writes
  // nothing.
  EXPECT_FALSE(zip.open(archive, "WRONG"));
  EXPECT_TRUE(zip.lastError());
  EXPECT_FALSE(zip.extractAll(target));
  EXPECT_TRUE(readTree(target).empty());
  EXPECT_FALSE(zip.close()) << "nothing was open";
}

TEST_F(ZipArchiveTest, MissingOrForeignFileDoesNotOpen) {
  writeFile(dir / "noise.zip", std::string(5000, 'x'));
  writeFile(dir / "empty.zip", "");
  // A path that does not exist, 5000 bytes that are not an archive, and an empty file each fail to
  // open.
  for (const auto* name : {"missing.zip", "noise.zip", "empty.zip"}) {
    ZipArchive zip;
    EXPECT_FALSE(zip.open(dir / name, kPassword)) << name;
  }
}

TEST_F(ZipArchiveTest, TruncatedArchiveDoesNotOpen) {
  const auto archive = zipWithInfoZip("-9");
  const auto bytes = readFile(archive);
  // Keeps only the first half of the bytes, which cuts off the end of the archive.
  writeFile(archive, bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(unpack(archive));
  EXPECT_TRUE(readTree(target).empty());
}

// A damaged entry in the middle: the entries before it stay, it leaves no partial file, and nothing
// after it is extracted.
TEST_F(ZipArchiveTest, StopsAtFirstDamagedEntry) {
  std::filesystem::remove_all(game);
  writeFile(game / "1.txt", "first");
  writeFile(game / "2.txt", std::string(4096, 'b'));
  writeFile(game / "3.txt", "third");
  const auto archive = dir / "game.zip";
  const auto made = runCommand("cd " + shellQuoted(game.string()) + " && zip -q -0 -P " + kPassword + " " +
                               shellQuoted(archive.string()) + " 1.txt 2.txt 3.txt");
  ASSERT_EQ(made.status, 0) << made.output;
  auto bytes = readFile(archive);
  const auto name = bytes.find("2.txt");  // in the second local header, before its data
  // The local file header's fixed part is 30 bytes before the name, and its extra-field length is
  // a little-endian 16-bit value at offsets 28 and 29.
  const auto header = name - 30;
  const size_t extraLength =
      static_cast<unsigned char>(bytes[header + 28]) | static_cast<unsigned char>(bytes[header + 29]) << 8;
  // Skips the 5-byte name, the extra field and the 12-byte encryption header, then flips bits 2000
  // bytes into the 4096 stored bytes of 2.txt.
  bytes[name + 5 + extraLength + 12 + 2000] ^= 0x55;  // past the 12-byte encryption header
  writeFile(archive, bytes);

  EXPECT_FALSE(unpack(archive));
  // The first entry stays, the damaged one leaves no file behind, and the third is never written.
  EXPECT_EQ(readTree(target), (testing_support::FileTree{{"1.txt", "first"}}));
}

TEST_F(ZipArchiveTest, OverwritesWhatIsThereAndKeepsTheRest) {
  // The expected tree is the game plus stale.txt, so existing files the game also holds must come
  // out with the game's bytes. The 100000-byte old index.html checks that none of the old bytes
  // survive.
  writeFile(target / "index.html", std::string(100000, 'o'));
  writeFile(target / "img" / "sprites.bin", "old");
  writeFile(target / "stale.txt", "kept");
  const auto archive = zipWithInfoZip("-9");
  EXPECT_TRUE(unpack(archive));
  auto expected = withParentFolders(files);
  expected["stale.txt"] = "kept";
  EXPECT_EQ(summary(readTree(target)), summary(expected));
}

// Without a successful open there is nothing to extract or close, so both calls answer false.
TEST_F(ZipArchiveTest, ExtractWithoutOpenAnswersFalse) {
  ZipArchive zip;
  EXPECT_FALSE(zip.extractAll(target));
  EXPECT_FALSE(zip.close());
}

TEST_F(ZipArchiveTest, ArchiveWithoutEncryptionOpensWithAnyPassword) {
  const auto archive = dir / "plain.zip";
  // There is no -P here, so the entries are not encrypted and any password opens them.
  const auto made =
      runCommand("cd " + shellQuoted(game.string()) + " && zip -q -r " + shellQuoted(archive.string()) + " .");
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_TRUE(unpack(archive, "anything"));
  EXPECT_EQ(summary(readTree(target)), summary(withParentFolders(files)));
}

}  // namespace
