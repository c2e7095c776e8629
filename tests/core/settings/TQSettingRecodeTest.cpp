#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Log.h"
#include "tests/core/settings/SettingsHome.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogLines.h"
#include "tests/support/SQLiteFiles.h"

namespace gamehost {

namespace {

using testing_support::readColumn;

constexpr const char* kCreateTable =
    R"(CREATE TABLE "WPLN_PUSH_SETTING" ("setting_name" text NOT NULL, "value" Varchar(255,0) NOT NULL,PRIMARY KEY("setting_name")))";

// Another connection takes the database's exclusive lock whenever a connection of the store starts a
// query, and lets it go as soon as the store logs that it gave up: the file is busy for every read, as
// when another writer finishes just after the busy limit, and free again for what comes next.
class BusyForEachRead {
 public:
  explicit BusyForEachRead(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &holder_);  // before the watch, so the holder itself is not watched
    active_ = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    platform::setLogSink([](const std::string&) { active_->release(); });
  }
  ~BusyForEachRead() {
    platform::setLogSink(nullptr);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch));
    release();
    sqlite3_close(holder_);
    active_ = nullptr;
  }
  BusyForEachRead(const BusyForEachRead&) = delete;
  BusyForEachRead& operator=(const BusyForEachRead&) = delete;

 private:
  // Runs on every connection opened while this object lives.
  static int watch(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &started, nullptr);
    return SQLITE_OK;
  }
  // Called as a statement starts, before it takes any lock of the file.
  static int started(unsigned, void*, void* statement, void*) {
    const std::string_view sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql.starts_with("select")) active_->hold();
    return 0;
  }
  void hold() {
    if (!held_) held_ = sqlite3_exec(holder_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  void release() {
    if (held_) sqlite3_exec(holder_, "COMMIT", nullptr, nullptr, nullptr);
    held_ = false;
  }

  static inline BusyForEachRead* active_ = nullptr;
  sqlite3* holder_ = nullptr;
  bool held_ = false;
};

}  // namespace

using SettingsStore = SettingsHome;

TEST_F(SettingsStore, TableIsMissingUntilInitDB) {
  EXPECT_FALSE(TQSettingRecode::hasInstall());
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), std::nullopt);
  TQSettingRecode::set("localhostURL", "lost");  // no table: silently nothing
  TQSettingRecode::initDB();
  EXPECT_TRUE(TQSettingRecode::hasInstall());  // also while empty
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), std::nullopt);
}

TEST_F(SettingsStore, InitDBTwiceLeavesOneTableMadeByTheExactStatement) {
  TQSettingRecode::load();
  TQSettingRecode::set("notFirst", "1");
  TQSettingRecode::initDB();
  EXPECT_EQ(readColumn(database(), "select sql from sqlite_master where name = 'WPLN_PUSH_SETTING'"),
            std::vector<std::string>{kCreateTable});
  EXPECT_EQ(readColumn(database(), "select count(*) from sqlite_master where type = 'table'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(TQSettingRecode::getSet("notFirst"), "1");
}

TEST_F(SettingsStore, EmptyTextCountsAsPresentSoTheRowIsUpdated) {
  TQSettingRecode::load();
  TQSettingRecode::set("myAdInfo", "");
  EXPECT_EQ(TQSettingRecode::getSet("myAdInfo"), "");
  TQSettingRecode::set("myAdInfo", "{\"ads\":[]}");
  EXPECT_EQ(TQSettingRecode::getSet("myAdInfo"), "{\"ads\":[]}");
  EXPECT_EQ(readColumn(database(), "select count(*) from WPLN_PUSH_SETTING"), std::vector<std::string>{"1"});
}

// A read that found the file busy once made set() insert a name that was there, which failed on the
// key: the new value was lost.
TEST_F(SettingsStore, ValueIsReplacedWhenTheFileIsBusyForReads) {
  TQSettingRecode::load();
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
  {
    const BusyForEachRead busy(database());
    TQSettingRecode::set("localhostURL", "http://127.0.0.1:9456");
  }
  EXPECT_EQ(readColumn(database(), "select value from WPLN_PUSH_SETTING where setting_name = 'localhostURL'"),
            std::vector<std::string>{"http://127.0.0.1:9456"});
}

TEST_F(SettingsStore, SqlLookingTextsRoundTripAndCannotAlterAStatement) {
  TQSettingRecode::load();
  TQSettingRecode::set("bystander", "untouched");
  const std::vector<std::string> texts = {
      "'; DROP TABLE WPLN_PUSH_SETTING; --",
      "a'b",
      "%@",
      "x' where 1=1 or setting_name='bystander",
      "' or '1'='1",
      "\"double\" and 'single'",
      "中文 \t\n\xF0\x9F\x98\x80",
      std::string(1000, 'v'),
  };
  for (const auto& text : texts) {
    TQSettingRecode::set(text, text);         // as a new name and value: the insert
    TQSettingRecode::set(text, text + text);  // again: the update
    EXPECT_EQ(TQSettingRecode::getSet(text), text + text) << text;
  }
  EXPECT_TRUE(TQSettingRecode::hasInstall());
  EXPECT_EQ(TQSettingRecode::getSet("bystander"), "untouched");
  EXPECT_EQ(TQSettingRecode::getSet("' or '1'='1' --"), std::nullopt);
  EXPECT_EQ(readColumn(database(), "select count(*) from WPLN_PUSH_SETTING"),
            std::vector<std::string>{std::to_string(texts.size() + 1)});
}

TEST_F(SettingsStore, SettingsSurviveARestartOfTheProcess) {
  TQSettingRecode::load();
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");

  testing_support::ChildProcess reader(SETTINGS_PROBE, {home_.path().string(), "localhostURL"});
  ASSERT_TRUE(reader.started());
  EXPECT_EQ(reader.wait(), 0);
  EXPECT_EQ(reader.output(), "value=http://127.0.0.1:8123\n");

  testing_support::ChildProcess writer(SETTINGS_PROBE, {home_.path().string(), "ads_count_3", "2"});
  ASSERT_TRUE(writer.started());
  EXPECT_EQ(writer.wait(), 0);
  EXPECT_EQ(TQSettingRecode::getSet("ads_count_3"), "2");
  EXPECT_EQ(readColumn(database(), "select value from WPLN_PUSH_SETTING where setting_name = 'localhostURL'"),
            std::vector<std::string>{"http://127.0.0.1:8123"});
}

// A link at the database's path had the settings table made in another database, and a dangling
// link had its target made. Refused, it then left the game black: "localhostURL" was never kept.
TEST_F(SettingsStore, ALinkAtTheDatabasesPathIsRefusedWithALogLineAndTheSettingsLiveInMemory) {
  for (const auto& link : testing_support::kLinkTargets) {
    SCOPED_TRACE(link.name);
    // A home of its own: the settings of one launch stay in its memory.
    const testing_support::TempDir home;
    ASSERT_TRUE(platform::Sandbox::setHome(home.path()));
    const auto file = home / "Documents" / "BOOKINFO.db";
    const testing_support::TempDir elsewhere;
    const auto target = elsewhere / "target.db";
    ASSERT_TRUE(testing_support::linkTo(file, target, link));
    {
      const testing_support::LogLines logs;
      TQSettingRecode::load();
      TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
      EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:8123");
      EXPECT_TRUE(TQSettingRecode::hasInstall());
      EXPECT_TRUE(logs.any("symbolic link")) << testing::PrintToString(logs.lines);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::exists(target), link.exists);
    if (link.exists) {
      EXPECT_EQ(testing_support::tableNames(target), std::vector<std::string>{"own"});
    }
  }
}

namespace {

// How the store meets a database file that will never read. A damaged one is moved aside and a new
// one made; what the store refuses at its path is left, and the settings live in memory for the
// launch. Either way the game's address is kept: it was not, and the game stayed black at every launch.
enum class Outcome { SetAside, InMemory };

struct UnusableCase {
  const char* title;
  // Puts it at `file`, which holds settings of many names.
  void (*make)(const std::filesystem::path& file);
  Outcome outcome;
  friend void PrintTo(const UnusableCase& item, std::ostream* out) { *out << item.title; }
};

class UnusableDatabase : public SettingsHome, public testing::WithParamInterface<UnusableCase> {
 protected:
  void SetUp() override {
    SettingsHome::SetUp();
    TQSettingRecode::load();
    ASSERT_TRUE(
        testing_support::executeOn(database(),
                                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                                   "INSERT INTO WPLN_PUSH_SETTING SELECT 'ads_' || i, printf('%0100d', i) FROM n"));
    ASSERT_GT(std::filesystem::file_size(database()), 4096u * 4);
    GetParam().make(database());
  }
};

}  // namespace

TEST_P(UnusableDatabase, TheLaunchKeepsItsSettings) {
  const auto& item = GetParam();
  const auto aside = std::filesystem::path(database().string() + ".damaged");
  const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(database()));
  const auto before = regular ? testing_support::readFile(database()) : std::string();
  const testing_support::LogLines logs;
  TQSettingRecode::load();  // as a launch starts
  EXPECT_EQ(TQSettingRecode::getSet("ads_150"), std::nullopt);
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:8123");

  if (item.outcome == Outcome::SetAside) {
    EXPECT_TRUE(logs.any(aside.string())) << testing::PrintToString(logs.lines);
    EXPECT_TRUE(testing_support::readFile(aside) == before) << "the damaged bytes are kept";
    EXPECT_EQ(readColumn(database(), "select value from WPLN_PUSH_SETTING"),
              std::vector<std::string>{"http://127.0.0.1:8123"});
  } else {
    EXPECT_TRUE(logs.any("memory")) << testing::PrintToString(logs.lines);
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(database()))) << "left as it is";
    EXPECT_FALSE(std::filesystem::exists(aside));
  }
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, UnusableDatabase,
                         testing::Values(UnusableCase{"NotADatabase",
                                                      [](const std::filesystem::path& file) {
                                                        testing_support::writeFile(file, std::string(4096, '#'));
                                                      },
                                                      Outcome::SetAside},
                                         UnusableCase{"GarbagePages",
                                                      [](const std::filesystem::path& file) {
                                                        testing_support::garbageAfter(file, 4096);
                                                      },
                                                      Outcome::SetAside},
                                         UnusableCase{"Truncated",
                                                      [](const std::filesystem::path& file) {
                                                        std::filesystem::resize_file(file, 4096 + 100);
                                                      },
                                                      Outcome::SetAside},
                                         UnusableCase{"Folder",
                                                      [](const std::filesystem::path& file) {
                                                        std::filesystem::remove(file);
                                                        std::filesystem::create_directory(file);
                                                      },
                                                      Outcome::InMemory},
                                         UnusableCase{"Fifo",
                                                      [](const std::filesystem::path& file) {
                                                        std::filesystem::remove(file);
                                                        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                                      },
                                                      Outcome::InMemory}),
                         [](const auto& info) { return std::string(info.param.title); });

// Another process's lock is let go soon: the statement fails as before, and nothing is moved or lost.
TEST_F(SettingsStore, ABusyDatabaseStaysAFailureAndIsNeitherMovedNorReset) {
  TQSettingRecode::load();
  TQSettingRecode::set("localhostURL", "http://127.0.0.1:8123");
  {
    testing_support::HeldDatabaseLock other(database());
    ASSERT_TRUE(other.held());
    EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), std::nullopt);
  }
  EXPECT_FALSE(std::filesystem::exists(database().string() + ".damaged"));
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), "http://127.0.0.1:8123");
}

TEST_F(SettingsStore, TheDatabaseIsMadeOwnerOnlyAndMadeSoAgainWhenOthersMayReadIt) {
  const auto mode = [&] {
    struct stat status {};
    return stat(database().c_str(), &status) == 0 ? status.st_mode & 0777 : 0u;
  };
  TQSettingRecode::load();
  EXPECT_EQ(mode(), 0600u);
  ASSERT_EQ(chmod(database().c_str(), 0644), 0);
  EXPECT_EQ(TQSettingRecode::getSet("localhostURL"), std::nullopt);
  EXPECT_EQ(mode(), 0600u);
}

}  // namespace gamehost
