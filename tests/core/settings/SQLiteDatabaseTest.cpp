// How the settings database file is opened: through linked folders, past a FIFO at its journal, and as a
// file of its own even when it has other names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/TQSettingRecode.h"
#include "tests/core/settings/SettingsHome.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogLines.h"
#include "tests/support/SQLiteFiles.h"

namespace gamehost {

using SettingsFile = SettingsHome;

// "SQLite cannot open …/BOOKINFO.db: unable to open database file" at every statement: the game's
// address was never stored and the game view stayed black.
TEST_F(SettingsFile, ALinkedDocumentsFolderIsFollowed) {
  const testing_support::TempDir disk;
  std::filesystem::remove(documents());
  std::filesystem::create_directory_symlink(disk.path(), documents());
  TQSettingRecode::load();
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:8123");
  EXPECT_EQ(testing_support::tableNames(disk / "BOOKINFO.db"), std::vector<std::string>{"WPLN_PUSH_SETTING"});
}

// Once the database held data, the check for a journal to roll back blocked on the FIFO before the run
// loop, and the launch hung.
TEST_F(SettingsFile, AFifoAtTheJournalIsRemovedWithoutBlockingAndStatementsWork) {
  TQSettingRecode::load();
  TQSettingRecode::set("notFirst", "1");
  const auto journal = database().string() + "-journal";
  const testing_support::ReleasedFifo fifo(journal);
  ASSERT_TRUE(fifo.made());
  EXPECT_EQ(TQSettingRecode::getSet("notFirst"), "1");
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:8123");
  EXPECT_FALSE(fifo.released()) << "the open blocked on the FIFO";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(journal)));
}

// A hard link to another database had the settings table made in that database and its mode narrowed.
TEST_F(SettingsFile, AHardLinkedDatabaseGetsAPrivateCopyAndTheOtherIsLeftAsItWas) {
  const testing_support::TempDir elsewhere;
  const auto other = elsewhere / "other.db";
  ASSERT_TRUE(testing_support::executeOn(other, "CREATE TABLE own (x)"));
  ASSERT_EQ(::chmod(other.c_str(), 0640), 0);
  ASSERT_EQ(::link(other.c_str(), database().c_str()), 0);
  TQSettingRecode::load();
  TQSettingRecode::set("notFirst", "1");
  EXPECT_EQ(TQSettingRecode::getSet("notFirst"), "1");
  EXPECT_EQ(testing_support::tableNames(other), std::vector<std::string>{"own"});
  EXPECT_EQ(testing_support::permissionsOf(other), 0640u);
  EXPECT_EQ(testing_support::tableNames(database()), (std::vector<std::string>{"WPLN_PUSH_SETTING", "own"}));
}

// On a full disk or a read-only home the copy failed, the database was refused and the game stayed
// black, where the same home without the other name worked.
TEST_F(SettingsFile, AHardLinkedDatabaseThatCannotGetAPrivateCopyIsUsedAsItIsWithALogLine) {
  TQSettingRecode::load();
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
  const auto other = documents() / "other.db";
  ASSERT_EQ(::link(database().c_str(), other.c_str()), 0);
  {
    const testing_support::LogLines logs;
    const testing_support::FileSizeLimit full(1024);  // the database is larger: a copy cannot be written
    ASSERT_TRUE(full.set());
    EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:8123");
    EXPECT_TRUE(logs.any("used as it is")) << testing::PrintToString(logs.lines);
  }
  EXPECT_EQ(std::filesystem::hard_link_count(database()), 2u);
}

}  // namespace gamehost
