#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/foundation/FileContents.h"
#include "tests/support/TempDir.h"

using platform::FileContents;

TEST(FileContents, ReadsBytesAsTheyAreAndNoneForMissingFiles) {
  testing_support::TempDir dir;
  const std::string bytes("a\0b\r\n", 5);
  testing_support::writeFile(dir / "f", bytes);
  EXPECT_EQ(FileContents::read(dir / "f"), bytes);
  EXPECT_EQ(FileContents::read(dir / "missing"), std::nullopt);
  testing_support::writeFile(dir / "empty", "");
  EXPECT_EQ(FileContents::read(dir / "empty"), "");
}

TEST(FileContents, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir / "port", "8080");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "9090"));
  EXPECT_EQ(FileContents::read(dir / "port"), "9090");
  EXPECT_FALSE(std::filesystem::exists(dir / "port.tmp"));
}

TEST(FileContents, AtomicWriteIntoAMissingFolderAnswersFalse) {
  testing_support::TempDir dir;
  EXPECT_FALSE(FileContents::writeAtomically(dir / "no-folder" / "port", "9090"));
  EXPECT_FALSE(std::filesystem::exists(dir / "no-folder"));
}
