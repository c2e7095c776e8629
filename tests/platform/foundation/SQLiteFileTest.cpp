// How the home's database files are opened: through linked folders, past whatever sits at SQLite's
// side files, as a file of its own even when it has other names; and how one that never reads is got past.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/SQLiteFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogLines.h"
#include "tests/support/Readable.h"
#include "tests/support/SQLiteFiles.h"
#include "tests/support/TempDir.h"

using platform::Keychain;
using platform::SQLiteFile;
using testing_support::LogLines;
using testing_support::permissionsOf;
using testing_support::readable;
using testing_support::TempDir;

namespace {

constexpr const char* kAccount = "com.example.game";

// A keychain file that already holds an item, as SQLite only looks for a journal to roll back once
// the database has data.
class KeychainFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Keychain(file).set(kAccount, "adShowCount_1", "1").ok()); }

  TempDir dir;
  std::filesystem::path file = dir / "Keychain.db";
};

// Users link the home, or folders in it, to other disks.
TEST(KeychainFolder, ALinkedFolderAboveTheFileIsFollowed) {
  TempDir disk;
  TempDir place;
  const auto linked = place / "Library";
  std::filesystem::create_directory_symlink(disk.path(), linked);
  ASSERT_TRUE(Keychain(linked / "Keychain.db").set(kAccount, "adShowCount_1", "4").ok());
  EXPECT_EQ(readable(Keychain(linked / "Keychain.db").get(kAccount, "adShowCount_1")), "4");
  EXPECT_TRUE(std::filesystem::is_regular_file(disk / "Keychain.db"));
}

// With a FIFO at the journal, the open blocked before the run loop, so nothing, not even SIGTERM,
// was handled.
TEST_F(KeychainFileTest, AFifoAtTheJournalIsRemovedWithoutBlockingAndStoresWork) {
  const auto journal = file.string() + "-journal";
  const testing_support::ReleasedFifo fifo(journal);
  ASSERT_TRUE(fifo.made());
  const LogLines logs;
  Keychain keychain(file);
  EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), "1");
  EXPECT_TRUE(keychain.set(kAccount, "adShowCount_1", "2").ok());
  EXPECT_FALSE(fifo.released()) << "the open blocked on the FIFO";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(journal)));
  EXPECT_TRUE(logs.any(journal)) << testing::PrintToString(logs.lines);
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "2");
}

struct SideFileCase {
  const char* title;
  const char* suffix;
  // Puts something at `side`; a link points into `elsewhere`, which holds the file "target".
  void (*make)(const std::filesystem::path& side, const std::filesystem::path& elsewhere);
  bool removed;
  friend void PrintTo(const SideFileCase& item, std::ostream* out) { *out << item.title; }
};

class SideFile : public KeychainFileTest, public testing::WithParamInterface<SideFileCase> {};

// A link, a folder or a FIFO at a side file failed every store, and so no count survived a launch.
TEST_P(SideFile, WhatSQLiteCannotUseIsRemovedWithALogLineAndTheRestIsLeft) {
  const auto& item = GetParam();
  TempDir elsewhere;
  const auto side = std::filesystem::path(file.string() + item.suffix);
  testing_support::writeFile(elsewhere / "target", "untouched");
  item.make(side, elsewhere.path());
  const LogLines logs;
  Keychain keychain(file);
  const bool stored = keychain.set(kAccount, "adShowCount_1", "2").ok();
  EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(side)), !item.removed);
  EXPECT_TRUE(logs.any(side.string())) << testing::PrintToString(logs.lines);
  if (item.removed) {
    EXPECT_TRUE(stored);
    EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "2");
  }
  EXPECT_EQ(testing_support::readFile(elsewhere / "target"), "untouched") << "nothing is removed through a link";
}

INSTANTIATE_TEST_SUITE_P(
    KeychainFile, SideFile,
    testing::Values(SideFileCase{"LinkAtTheWal", "-wal",
                                 [](const std::filesystem::path& side, const std::filesystem::path& elsewhere) {
                                   std::filesystem::create_symlink(elsewhere / "target", side);
                                 },
                                 true},
                    SideFileCase{"LinkToAFolderAtTheJournal", "-journal",
                                 [](const std::filesystem::path& side, const std::filesystem::path& elsewhere) {
                                   std::filesystem::create_directory_symlink(elsewhere, side);
                                 },
                                 true},
                    SideFileCase{"EmptyFolderAtTheShm", "-shm",
                                 [](const std::filesystem::path& side, const std::filesystem::path&) {
                                   std::filesystem::create_directory(side);
                                 },
                                 true},
                    // Never removed with what it holds; the stores fail while it is there.
                    SideFileCase{"FolderThatHoldsAFileAtTheJournal", "-journal",
                                 [](const std::filesystem::path& side, const std::filesystem::path&) {
                                   testing_support::writeFile(side / "inside", "kept");
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.title); });

// A journal left by a process killed mid-write is what restores the database; it is not ours to remove.
TEST_F(KeychainFileTest, ARegularJournalIsLeftAlone) {
  const auto journal = std::filesystem::path(file.string() + "-journal");
  const std::string bytes(512, '\0');  // not hot: SQLite leaves it too
  testing_support::writeFile(journal, bytes);
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "1");
  EXPECT_EQ(testing_support::readFile(journal), bytes);
}

// A hard link to another database had the items table written into that database and its mode narrowed.
TEST(KeychainHardLink, TheFileGetsAPrivateCopyAndTheOtherDatabaseIsLeftAsItWas) {
  TempDir dir;
  const auto other = dir / "other.db";
  const auto file = dir / "Keychain.db";
  ASSERT_TRUE(testing_support::executeOn(other, "CREATE TABLE own (x); INSERT INTO own VALUES ('theirs')"));
  ASSERT_EQ(::chmod(other.c_str(), 0644), 0);
  ASSERT_EQ(::link(other.c_str(), file.c_str()), 0);
  {
    const LogLines logs;
    EXPECT_TRUE(Keychain(file).set(kAccount, "adShowCount_1", "1").ok());
    EXPECT_TRUE(logs.any(file.string())) << testing::PrintToString(logs.lines);
  }
  EXPECT_EQ(testing_support::tableNames(other), std::vector<std::string>{"own"});
  EXPECT_EQ(permissionsOf(other), 0644u);
  EXPECT_EQ(std::filesystem::hard_link_count(file), 1u);
  EXPECT_EQ(std::filesystem::hard_link_count(other), 1u);
  EXPECT_EQ(testing_support::readColumn(file, "SELECT x FROM own"), std::vector<std::string>{"theirs"});
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "1");
  EXPECT_EQ(permissionsOf(file), 0600u);
}

// On a full disk or a read-only home the copy failed and the file was refused: nothing was read or
// kept, where the same home without the other name worked.
TEST(KeychainHardLink, WhenNoPrivateCopyCanBeMadeTheFileIsUsedAsItIsWithALogLine) {
  TempDir dir;
  const auto file = dir / "Keychain.db";
  const auto other = dir / "other.db";
  ASSERT_TRUE(Keychain(file).set(kAccount, "adShowCount_1", "7").ok());
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
  {
    const LogLines logs;
    const testing_support::FileSizeLimit full(1024);  // the file is larger: a copy cannot be written
    ASSERT_TRUE(full.set());
    EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "7");
    EXPECT_TRUE(logs.any("used as it is")) << testing::PrintToString(logs.lines);
  }
  EXPECT_EQ(std::filesystem::hard_link_count(file), 2u) << "still one file under both names";
  EXPECT_EQ(permissionsOf(other), 0640u) << "the other name's mode is not narrowed through the shared file";
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(entries, 2) << "no part of a copy is left behind";
}

// Made owner-only by taking the group's and others' bits away, never by granting the owner more.
TEST_F(KeychainFileTest, AFileItsOwnerMadeReadOnlyStaysReadOnly) {
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "1");
  EXPECT_EQ(permissionsOf(file), 0400u);
}

struct FaultCase {
  platform::Error error;
  SQLiteFile::Fault fault;
};

// Only what never reads again is set aside or done without; a lock or a full disk passes.
TEST(SQLiteFileFault, TellsDamagedAndRefusedFilesFromFailuresThatPass) {
  const std::string sqlite = SQLiteFile::kErrorDomain;
  const std::string refused = platform::OwnerOnlyFile::kRefusedDomain;
  const FaultCase cases[] = {
      {{sqlite, SQLITE_NOTADB, "not a database"}, SQLiteFile::Fault::Damaged},
      {{sqlite, SQLITE_CORRUPT, "malformed"}, SQLiteFile::Fault::Damaged},
      {{sqlite, SQLITE_CORRUPT_INDEX, "extended code"}, SQLiteFile::Fault::Damaged},
      {{refused, ELOOP, "a link"}, SQLiteFile::Fault::Refused},
      {{refused, EINVAL, "a folder"}, SQLiteFile::Fault::Refused},
      {{sqlite, SQLITE_BUSY, "busy"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_BUSY_SNAPSHOT, "busy, extended"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_LOCKED, "locked"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_IOERR_CORRUPTFS, "an I/O error, though it names corruption"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_FULL, "full"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_CANTOPEN, "cannot open"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_READONLY, "read-only"}, SQLiteFile::Fault::Failed},
      {{sqlite, SQLITE_NOMEM, "out of memory"}, SQLiteFile::Fault::Failed},
      // errno 11 and 26 share their numbers with SQLite's corrupt and not-a-database
      {{"platform.file", EAGAIN, "an errno"}, SQLiteFile::Fault::Failed},
      {{"platform.file", ETXTBSY, "an errno"}, SQLiteFile::Fault::Failed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SQLiteFile::faultOf(c.error), c.fault)
        << c.error.domain << " " << c.error.code << ": " << c.error.description;
  }
}

// A damaged file with a journal beside it, and a journal and WAL an older damaged file left aside.
class SQLiteFileSetAside : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::writeFile(file, "damaged");
    testing_support::writeFile(side("-journal"), "its journal");
    testing_support::writeFile(aside, "older damaged");
    testing_support::writeFile(aside.string() + "-journal", "older journal");
    testing_support::writeFile(aside.string() + "-wal", "older wal");
    failed = SQLiteFile::Identity::at(file).value();
  }
  [[nodiscard]] std::filesystem::path side(const char* suffix) const { return file.string() + suffix; }

  TempDir dir;
  std::filesystem::path file = dir / "BOOKINFO.db";
  std::filesystem::path aside = dir / "BOOKINFO.db.damaged";
  SQLiteFile::Identity failed;
  platform::Error damage{SQLiteFile::kErrorDomain, SQLITE_NOTADB, "not a database"};
};

TEST_F(SQLiteFileSetAside, TheFileThatFailedGoesAsideWithItsJournalReplacingAnOlderOne) {
  const LogLines logs;
  const auto moved = SQLiteFile::setAside(file, failed, damage);
  ASSERT_TRUE(moved.ok()) << moved.error().description;
  EXPECT_TRUE(moved.value());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(side("-journal"))) << "no journal is left for the new file";
  EXPECT_EQ(testing_support::readFile(aside), "damaged");
  EXPECT_EQ(testing_support::readFile(aside.string() + "-journal"), "its journal");
  EXPECT_FALSE(std::filesystem::exists(aside.string() + "-wal")) << "the older file's WAL is not paired with it";
  EXPECT_EQ(logs.lines.size(), 1u);
  EXPECT_TRUE(logs.any(aside.string())) << testing::PrintToString(logs.lines);
}

// Two launches met the damaged file; the first set it aside and made a new one, which the second,
// failing a moment later on the old file, must not take for the damaged one.
TEST_F(SQLiteFileSetAside, AFileMadeInItsPlaceSinceIsLeftAsItIs) {
  const auto replacement = dir / "made by another launch";
  testing_support::writeFile(replacement, "new");
  ASSERT_EQ(::rename(replacement.c_str(), file.c_str()), 0);
  const auto moved = SQLiteFile::setAside(file, failed, damage);
  ASSERT_TRUE(moved.ok()) << moved.error().description;
  EXPECT_FALSE(moved.value());
  EXPECT_EQ(testing_support::readFile(file), "new");
  EXPECT_EQ(testing_support::readFile(side("-journal")), "its journal");
  EXPECT_EQ(testing_support::readFile(aside), "older damaged");
}

TEST_F(SQLiteFileSetAside, NothingThereAnyMoreMovesNothing) {
  std::filesystem::remove(file);
  const auto moved = SQLiteFile::setAside(file, failed, damage);
  ASSERT_TRUE(moved.ok()) << moved.error().description;
  EXPECT_FALSE(moved.value());
  EXPECT_EQ(testing_support::readFile(aside), "older damaged");
}

}  // namespace
