#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/foundation/FileContents.h"
#include "tests/support/GameTree.h"
#include "tests/support/TempDir.h"

using platform::FileContents;
using testing_support::FileTree;
using testing_support::readTree;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(FileContents, ReadsBytesAsTheyAre) {
  TempDir dir;
  const std::string bytes("a\0b\r\n", 5);
  writeFile(dir / "f", bytes);
  EXPECT_EQ(FileContents::read(dir / "f").valueOr("(failed)"), bytes);
  writeFile(dir / "empty", "");
  EXPECT_EQ(FileContents::read(dir / "empty").valueOr("(failed)"), "");
}

// A folder where the file should be once ended the program with a stream exception.
TEST(FileContents, WhatCannotBeReadIsAnErrorNotAnException) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  const struct {
    const char* name;
    int code;
  } cases[] = {{"missing", ENOENT}, {"folder", EISDIR}};
  for (const auto& c : cases) {
    const auto read = FileContents::read(dir / c.name);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error().domain, "platform.file");
    EXPECT_EQ(read.error().code, c.code) << c.name;
    EXPECT_NE(read.error().description.find((dir / c.name).string()), std::string::npos) << read.error().description;
  }
}

TEST(FileContents, AtomicWriteReplacesAndLeavesNothingElse) {
  TempDir dir;
  writeFile(dir / "port", "8080");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "9090"));
  EXPECT_EQ(readTree(dir.path()), (FileTree{{"port", "9090"}}));
}

// The side file has a name of its own, so what happens to stand at "<name>.tmp" neither stops the
// write nor is overwritten.
TEST(FileContents, AtomicWriteLeavesOtherFilesBesideTheTargetAlone) {
  TempDir dir;
  writeFile(dir / "port.tmp", "someone else's");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "9090"));
  EXPECT_EQ(readTree(dir.path()), (FileTree{{"port", "9090"}, {"port.tmp", "someone else's"}}));

  std::filesystem::remove_all(dir / "port.tmp");
  std::filesystem::create_directory(dir / "port.tmp");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "7070"));
  EXPECT_EQ(FileContents::read(dir / "port").valueOr(""), "7070");
}

TEST(FileContents, FailedAtomicWriteKeepsWhatWasThereAndLeavesNoSideFile) {
  TempDir dir;
  writeFile(dir / "port" / "inside", "a folder where the file should be");
  const auto before = readTree(dir.path());
  const auto written = FileContents::writeAtomically(dir / "port", "9090");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().domain, "platform.file");
  EXPECT_EQ(readTree(dir.path()), before);

  const auto nowhere = FileContents::writeAtomically(dir / "no-folder" / "port", "9090");
  EXPECT_FALSE(nowhere);
  EXPECT_EQ(readTree(dir.path()), before);
}
