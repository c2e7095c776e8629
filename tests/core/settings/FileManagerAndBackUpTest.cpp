/*
 * Tests how the settings file manager builds paths under the sandbox home's Documents and
 * Library/Caches folders, reports whether files exist, and copies files. It also tests how the
 * database backup copies BOOKINFO.db over WorldInfo_2.db.bk, or restores the database from that
 * file. Each test runs in a fresh SettingsHome fixture, so every file starts out missing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings/DataBaseIO.h"
#include "core/settings/TQFileManager.h"
#include "tests/core/settings/SettingsHome.h"

namespace gamehost {

namespace {

std::optional<std::string> contents(const std::filesystem::path& path) {
  // A missing file gives nullopt rather than "", so the tests can tell an absent file from an
  // empty one.
  if (!std::filesystem::exists(path)) return std::nullopt;
  return testing_support::readFile(path);
}

}  // namespace

using FileManager = SettingsHome;

TEST_F(FileManager, PathsAndExistenceUnderDocumentsAndCaches) {
  EXPECT_EQ(TQFileManager::getFilePath("port.recode"), documents() / "port.recode");
  EXPECT_EQ(TQFileManager::getTempFilePath("AB19-825F-FECBAA85-AC66"),
            home_.path() / "Library" / "Caches" / "AB19-825F-FECBAA85-AC66");
  EXPECT_FALSE(TQFileManager::isFileExists("port.recode"));
  testing_support::writeFile(documents() / "port.recode", "8123");
  EXPECT_TRUE(TQFileManager::isFileExists("port.recode"));
  EXPECT_FALSE(TQFileManager::isTempFileExists("AB19-825F-FECBAA85-AC66"));
  std::filesystem::create_directory(TQFileManager::getTempFilePath("AB19-825F-FECBAA85-AC66"));
  EXPECT_TRUE(TQFileManager::isTempFileExists("AB19-825F-FECBAA85-AC66"));  // a folder counts too
}

TEST_F(FileManager, CopyReplacesTheTargetAndAMissingSourceMakesAnEmptyTarget) {
  const auto source = documents() / "source";
  const auto target = documents() / "target";
  // The explicit length of 14 keeps the embedded NUL and the 0xff byte, which a plain C-string
  // constructor would cut off at the NUL.
  const std::string bytes("SQLite\0format\xff", 14);
  testing_support::writeFile(source, bytes);
  // The target is longer than the source, so any bytes a copy failed to truncate would show in the
  // comparison.
  testing_support::writeFile(target, "an older, longer target");
  TQFileManager::copyFileFromFilePath(source, target);
  EXPECT_EQ(contents(target), bytes);

  // A missing source still truncates an existing target to empty rather than leaving it as it was.
  TQFileManager::copyFileFromFilePath(documents() / "missing", target);
  EXPECT_EQ(contents(target), "");
  TQFileManager::copyFileFromFilePath(documents() / "missing", documents() / "new");
  EXPECT_EQ(contents(documents() / "new"), "");
}

struct BackUpCase {
  const char* label;
  // nullopt means the file is absent, both before the call and in the expected result.
  std::optional<std::string> database, backup;                  // before
  std::optional<std::string> expectedDatabase, expectedBackup;  // after
};

TEST_F(FileManager, BackUpCopiesTheDatabaseOrRestoresIt) {
  const BackUpCase cases[] = {
      {"database present: overwrites the older backup", "new", "old", "new", "new"},
      {"database present, no backup yet", "new", std::nullopt, "new", "new"},
      {"only the backup: restores the database", std::nullopt, "old", "old", "old"},
      {"neither: nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  const auto backup = documents() / "WorldInfo_2.db.bk";
  for (const auto& c : cases) {
    // All cases share one home, so a file left by the previous case would change which branch
    // backUp takes.
    std::filesystem::remove(database());
    std::filesystem::remove(backup);
    if (c.database) testing_support::writeFile(database(), *c.database);
    if (c.backup) testing_support::writeFile(backup, *c.backup);
    DataBaseIO::backUp();
    EXPECT_EQ(contents(database()), c.expectedDatabase) << c.label;
    EXPECT_EQ(contents(backup), c.expectedBackup) << c.label;
  }
}

}  // namespace gamehost
