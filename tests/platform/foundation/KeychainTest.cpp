/*
 * Tests Keychain, a file-backed store of text values keyed by account and service. The
 * KeychainTest fixture gives each test a fresh temporary directory with a keychain on Keychain.db
 * inside it. ConnectionCounter hooks SQLite to count the connections opened. KilledWriter forks a
 * child that stores large values without end, so the child can be killed in the middle of a write.
 * The tests cover replacement, keeping keys apart, file creation and owner-only permissions,
 * concurrent stores, recovery after a killed writer, batch reads and writes, a held lock, links at
 * the path, unreadable files that are set aside or bypassed, and the per-home standard keychain.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/LogLines.h"
#include "tests/support/Readable.h"
#include "tests/support/SQLiteFiles.h"
#include "tests/support/TempDir.h"

using platform::Keychain;
using testing_support::LogLines;
using testing_support::permissionsOf;
using testing_support::readable;
using testing_support::TempDir;

namespace {

constexpr const char* kAccount = "com.example.game";

class KeychainTest : public testing::Test {
 protected:
  // On a failed store, the test fails here and prints the store's error description.
  void store(const std::string& account, const std::string& service, const std::string& value) {
    const auto stored = keychain.set(account, service, value);
    ASSERT_TRUE(stored.ok()) << stored.error().description;
  }

  // Members are initialized in declaration order, and this order matters: file is built from dir,
  // and keychain from file.
  TempDir dir;
  std::filesystem::path file = dir / "Keychain.db";
  Keychain keychain{file};
};

// Counts the SQLite connections opened while it lives.
class ConnectionCounter {
 public:
  // opened_ is shared by every instance. It is reset here so the count covers only connections
  // opened while this counter lives.
  ConnectionCounter() {
    opened_ = 0;
    // SQLite calls each registered auto extension for every connection opened after registration.
    // count is cast to the generic entry-point type the API takes.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&count));
  }
  // Unregistering the hook means later tests open connections without being counted.
  ~ConnectionCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&count)); }
  ConnectionCounter(const ConnectionCounter&) = delete;
  ConnectionCounter& operator=(const ConnectionCounter&) = delete;

  [[nodiscard]] int opened() const { return opened_; }

 private:
  static int count(sqlite3*, char**, const sqlite3_api_routines*) {
    ++opened_;
    // Returning SQLITE_OK lets the connection open normally; the hook only counts.
    return SQLITE_OK;
  }
  // Atomic because the hook may run on whatever thread opens a connection.
  static inline std::atomic<int> opened_ = 0;
};

// A child process that stores ever new values and reports each completed store on a pipe; killed
// with the object at the latest.
class KilledWriter {
 public:
  // Each value is 1 << 20 = 1,048,576 bytes, so every store is a long write, which leaves time to
  // kill the child inside one.
  static constexpr size_t kValueSize = 1 << 20;

  // The child works on its own forked copy of this keychain object. If pipe fails, no child starts
  // and progress_ stays -1; poll ignores a negative descriptor, so waitForStores then returns
  // false after its timeout.
  explicit KilledWriter(Keychain& keychain) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    // In the child: it keeps only the write end of the pipe and never returns from writeForever.
    if (pid_ == 0) {
      close(fds[0]);
      writeForever(keychain, fds[1]);
    }
    // The parent keeps only the read end and reads one byte per store the child completes.
    close(fds[1]);
    progress_ = fds[0];
  }
  // The child is killed and reaped before the pipe closes, so it cannot outlive the test.
  ~KilledWriter() {
    kill();
    if (progress_ >= 0) close(progress_);
  }
  KilledWriter(const KilledWriter&) = delete;
  KilledWriter& operator=(const KilledWriter&) = delete;

  // Waits (bounded) until the child has completed `count` stores.
  bool waitForStores(int count) {
    // Waits up to 30,000 ms for each byte. A timeout, an error or end of file gives false.
    for (int done = 0; done < count; ++done) {
      pollfd ready{progress_, POLLIN, 0};
      char byte;
      if (poll(&ready, 1, 30'000) != 1 || read(progress_, &byte, 1) != 1) return false;
    }
    return true;
  }
  // Kills the child once it is inside a write transaction, which SQLite's journal beside the file
  // shows; answers whether it was.
  bool killMidWrite(const std::filesystem::path& file) {
    // SQLite's rollback journal sits beside the database under the same name with -journal
    // appended. While it exists, a write transaction is under way or was left unfinished.
    const auto journal = file.string() + "-journal";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Checks every 100 µs for up to 30 s. If the journal never appears, the child is still killed
    // and false is returned.
    while (!std::filesystem::exists(journal) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    kill();
    // Checked after the kill: a journal left behind shows that the kill fell inside a transaction.
    return std::filesystem::exists(journal);
  }
  void kill() {
    // Makes a second call do nothing, such as the destructor's call after killMidWrite.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Reaping the child ensures it is gone before the test opens the file, and leaves no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Every value is one letter repeated, so a value that mixes two stores shows.
  static bool isWholeValue(const std::string& value) {
    // The size check runs first, so front() is never reached on an empty string. A value that
    // mixes two stores fails one check or the other.
    return value.size() == kValueSize && value.find_first_not_of(value.front()) == std::string::npos;
  }

 private:
  [[noreturn]] static void writeForever(Keychain& keychain, int progress) {
    for (int n = 0;; ++n) {
      // The letters cycle from a to z, so store 26 repeats store 0's letter: 'a' + 26 % 26 is 'a'.
      if (!keychain.set("com.example.game", "adsKeyJSON", std::string(kValueSize, static_cast<char>('a' + n % 26)))) {
        // _exit ends the child without running the exit handlers and static destructors it
        // inherited from the parent.
        _exit(1);
      }
      if (write(progress, "+", 1) != 1) _exit(1);
    }
  }

  pid_t pid_ = -1;
  int progress_ = -1;
};

}  // namespace

// A missing item reads as nullopt, and a second store under the same account and service replaces
// the value.
TEST_F(KeychainTest, StoresAndReplacesValues) {
  EXPECT_EQ(readable(keychain.get("com.example.game", "adShowCount_1")), std::nullopt);
  store("com.example.game", "adShowCount_1", "3");
  EXPECT_EQ(readable(keychain.get("com.example.game", "adShowCount_1")), "3");
  store("com.example.game", "adShowCount_1", "13");
  EXPECT_EQ(readable(keychain.get("com.example.game", "adShowCount_1")), "13");
}

TEST_F(KeychainTest, KeepsAccountsAndServicesApartAndTextsAsTheyAre) {
  struct Item {
    std::string account, service, value;
  };
  // The pairs "a"+"bc" and "ab"+"c" check that account and service are not simply joined. The
  // quoted row must be stored as plain text. The last value has 17 bytes, including a NUL and a
  // two-byte UTF-8 letter, so it must not be cut at a zero byte.
  const std::vector<Item> items = {
      {"com.example.a", "adsKeyJSON", R"({"list":[1]})"},
      {"com.example.b", "adsKeyJSON", "other account"},
      {"com.example.a", "adsKeyTimeInterval", "1800000000.000000"},
      {"com.example.ab", "c", "account and service do not run together"},
      {"com.example.a", "bc", "the other way round"},
      {"it's", "'; DROP TABLE items; --", "quotes stay text"},
      {"com.example.a", "empty", ""},
      {"com.example.a", "bytes", std::string("nul\0inside and \xC3\xA9", 17)},
  };
  for (const auto& item : items) store(item.account, item.service, item.value);
  for (const auto& item : items) {
    EXPECT_EQ(readable(keychain.get(item.account, item.service)), item.value) << item.account << " / " << item.service;
  }
  // Both the account and the service exist, but never together, so the item is missing.
  EXPECT_EQ(readable(keychain.get("com.example.b", "adsKeyTimeInterval")), std::nullopt);
}

TEST_F(KeychainTest, MissingFileReadsAsNoneUntilTheFirstStoreCreatesIt) {
  EXPECT_EQ(readable(keychain.get("com.example.game", "myAdTimeInterval")), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a read does not create the file";
  store("com.example.game", "myAdTimeInterval", "1.5");
  // A new Keychain on the same path reads the value, so it came from the file.
  EXPECT_EQ(readable(Keychain(file).get("com.example.game", "myAdTimeInterval")), "1.5") << "kept in the file";
}

TEST_F(KeychainTest, FileIsReadableByItsOwnerOnly) {
  store("com.example.game", "adsKeyJSON", "{}");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // Only the permission bits are compared: 0600 is read and write for the owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Both threads share one Keychain and store 40 items each under separate accounts.
TEST_F(KeychainTest, TwoThreadsStoringAtOnceKeepEveryValue) {
  constexpr int kStores = 40;
  std::atomic<int> failures = 0;
  const auto storeAll = [&](const std::string& account) {
    for (int n = 0; n < kStores; ++n) {
      if (!keychain.set(account, "adShowCount_" + std::to_string(n), std::to_string(n))) ++failures;
    }
  };
  std::thread first(storeAll, "com.example.first");
  std::thread second(storeAll, "com.example.second");
  first.join();
  second.join();
  EXPECT_EQ(failures, 0) << "a busy file waits instead of failing";
  for (const std::string account : {"com.example.first", "com.example.second"}) {
    for (int n = 0; n < kStores; ++n)
      EXPECT_EQ(readable(keychain.get(account, "adShowCount_" + std::to_string(n))), std::to_string(n));
  }
}

TEST_F(KeychainTest, AWriterKilledMidWriteLeavesAWholeEarlierValue) {
  KilledWriter writer(keychain);
  // Three completed stores come first, so the file already holds a whole value when the kill
  // comes.
  ASSERT_TRUE(writer.waitForStores(3)) << "the child process did not store";
  ASSERT_TRUE(writer.killMidWrite(file)) << "the kill came between two stores";
  // The interrupted transaction must not show: the value read is one complete earlier store.
  const auto value = readable(keychain.get("com.example.game", "adsKeyJSON"));
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(KilledWriter::isWholeValue(*value)) << "size " << value->size();
  // A store after the crash shows the file can still be written.
  store("com.example.game", "adsKeyJSON", "after");
  EXPECT_EQ(readable(keychain.get("com.example.game", "adsKeyJSON")), "after");
}

TEST_F(KeychainTest, ItemsAreReadTogetherInTheirOrderAndStoredTogether) {
  // Two items are stored in one call.
  ASSERT_TRUE(keychain.set(kAccount, {{"adShowTimeInterval_2", "5.000000"}, {"adShowCount_2", "7"}}).ok());
  // Values come back in the order asked, with nullopt in place of the service that was never
  // stored.
  EXPECT_EQ(readable(keychain.get(kAccount,
                                  std::vector<std::string>{"adShowCount_2", "adShowCount_3", "adShowTimeInterval_2"})),
            (std::vector<std::optional<std::string>>{"7", std::nullopt, "5.000000"}));
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_2")), "7");
}

// Every call opened the file again and ran its CREATE TABLE, on the main thread: a configuration of
// many thousands of entries held the window up for half a minute at every launch.
TEST_F(KeychainTest, OneConnectionServesEveryCall) {
  // Nothing in the fixture has touched the file yet, so the keychain's first connection falls
  // inside this count.
  const ConnectionCounter connections;
  for (int n = 0; n < 5; ++n) {
    store(kAccount, "adShowCount_1", std::to_string(n));
    EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), std::to_string(n));
  }
  // Ten calls share one connection, so the keychain keeps it open between calls.
  EXPECT_EQ(connections.opened(), 1);
}

TEST_F(KeychainTest, AFileRemovedWhileOpenReadsAsMissingAndIsMadeAgainByAStore) {
  store(kAccount, "adShowCount_1", "3");
  // The file is removed while the keychain already has a connection to it.
  std::filesystem::remove(file);
  // The keychain reads absent instead of reading from the removed file's old contents.
  EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), std::nullopt);
  store(kAccount, "adShowCount_1", "4");
  // A new keychain sees the value, so the store made a file at the path again.
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adShowCount_1")), "4");
}

// Another process in the middle of a write held every call up for 5 s, and the store was lost.
TEST_F(KeychainTest, WhileAnotherHoldsTheLockAStoreIsKeptInMemoryAndWrittenWithTheNextStore) {
  store(kAccount, "adShowCount_1", "1");
  // Another connection holds the database lock for as long as `other` lives.
  testing_support::HeldDatabaseLock other(file);
  ASSERT_TRUE(other.held());
  const auto start = std::chrono::steady_clock::now();
  {
    const LogLines logs;
    // The store reports failure, yet the log line and the next read show that the value is kept.
    EXPECT_FALSE(keychain.set(kAccount, "adShowCount_1", "2").ok());
    EXPECT_TRUE(logs.any("kept in memory"));
  }
  EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), "2") << "later reads see the store";
  // About 50 ms; a bound far above it, so that only a wait of seconds fails.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  // Once the lock is released, the next store writes the pending value as well, as the reopened
  // keychain shows.
  other.release();
  store(kAccount, "adShowTimeInterval_1", "100.000000");
  const Keychain reopened(file);
  EXPECT_EQ(readable(reopened.get(kAccount, "adShowCount_1")), "2") << "written with the next store";
  EXPECT_EQ(readable(reopened.get(kAccount, "adShowTimeInterval_1")), "100.000000");
}

// A link at the path had an "items" table written into another database, and a dangling link had its
// target made. Refused, the link then cost the banner for good: every read failed.
TEST(KeychainFile, ALinkAtItsPathIsRefusedWithALogLineAndTheItemsLiveInMemoryForTheLaunch) {
  // One pass per kind of link the support code makes, each in its own directory. SCOPED_TRACE
  // names the kind in any failure.
  for (const auto& link : testing_support::kLinkTargets) {
    SCOPED_TRACE(link.name);
    TempDir place;
    const auto linked = place / "Keychain.db";
    const auto target = place / "target.db";
    ASSERT_TRUE(testing_support::linkTo(linked, target, link));
    {
      const LogLines logs;
      Keychain keychain(linked);
      // The refused keychain still works for this launch: reads start empty, and a set is kept and
      // read back.
      EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), std::nullopt);
      EXPECT_TRUE(keychain.set(kAccount, "adShowCount_1", "1").ok());
      EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), "1");
      EXPECT_TRUE(logs.any("symbolic link")) << testing::PrintToString(logs.lines);
    }
    // The link itself is left in place.
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    // A dangling link's target is not created.
    EXPECT_EQ(std::filesystem::exists(target), link.exists);
    if (link.exists) {
      // An existing target keeps only its own table, so no items table was written through the
      // link.
      EXPECT_EQ(testing_support::tableNames(target), std::vector<std::string>{"own"});
    }
  }
}

TEST_F(KeychainTest, AFileOthersMayReadIsMadeOwnerOnlyAgain) {
  store(kAccount, "adsKeyJSON", "{}");
  // Opened up to read by group and others.
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  // Opening a new keychain on the file restores the owner-only bits, as checked below.
  EXPECT_EQ(readable(Keychain(file).get(kAccount, "adsKeyJSON")), "{}");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// How the keychain meets a file that will never read: a damaged one is moved aside and a new one
// started; what the keychain refuses at its path is left, and the items live in memory for the launch.
// Either way counts work again: reading failed for ever, and no banner was ever shown.
namespace {

// SetAside moves the file to the .damaged name and starts a new one; InMemory leaves the path as
// it is and keeps items in memory.
enum class Outcome { SetAside, InMemory };

struct UnreadableCase {
  const char* title;
  // Puts it at `file`, which holds a database of many items.
  void (*make)(const std::filesystem::path& file);
  Outcome outcome;
  // Prints the case by its title in gtest output.
  friend void PrintTo(const UnreadableCase& item, std::ostream* out) { *out << item.title; }
};

class UnreadableFile : public KeychainTest, public testing::WithParamInterface<UnreadableCase> {
 protected:
  void SetUp() override {
    std::vector<Keychain::Item> items;
    // 200 items of 100 bytes each, 20,000 bytes of values, stored in one call.
    for (int n = 0; n < 200; ++n) items.emplace_back("adShowCount_" + std::to_string(n), std::string(100, 'v'));
    ASSERT_TRUE(keychain.set(kAccount, items).ok());
    // More than 16,384 bytes, so damage from offset 4096 or a cut at 4196 falls on item pages.
    ASSERT_GT(std::filesystem::file_size(file), 4096u * 4);
    // Each case changes the file only after the items are written.
    GetParam().make(file);
  }
};

}  // namespace

TEST_P(UnreadableFile, ReadsAsAbsentAndStoresWorkAgain) {
  const auto& item = GetParam();
  const auto aside = std::filesystem::path(file.string() + ".damaged");
  // symlink_status does not follow links, so only a plain file's bytes are kept for comparison.
  // Anything else gives an empty string.
  const auto before = std::filesystem::is_regular_file(std::filesystem::symlink_status(file))
                          ? testing_support::readFile(file)
                          : std::string();
  const LogLines logs;
  Keychain launch(file);
  // Both reads give nullopt: no item is recovered from the damaged file.
  EXPECT_EQ(readable(launch.get(kAccount, "adShowCount_150")), std::nullopt);
  EXPECT_EQ(readable(launch.get(kAccount, "adShowCount_1")), std::nullopt);
  EXPECT_TRUE(launch.set(kAccount, "adShowCount_1", "1").ok());
  EXPECT_EQ(readable(launch.get(kAccount, "adShowCount_1")), "1");
  // The whole recovery writes exactly one log line, whichever outcome applies.
  EXPECT_EQ(logs.lines.size(), 1u) << testing::PrintToString(logs.lines);

  if (item.outcome == Outcome::SetAside) {
    EXPECT_TRUE(logs.any(aside.string())) << testing::PrintToString(logs.lines);
    // The file is moved aside byte for byte.
    EXPECT_TRUE(testing_support::readFile(aside) == before) << "the damaged bytes are kept";
    // The new file holds only the value stored after recovery.
    EXPECT_EQ(testing_support::readColumn(file, "SELECT value FROM items"), std::vector<std::string>{"1"});
    EXPECT_EQ(permissionsOf(file), 0600u);
  } else {
    EXPECT_TRUE(logs.any("memory")) << testing::PrintToString(logs.lines);
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << "left as it is";
    EXPECT_FALSE(std::filesystem::exists(aside));
  }
}

// Each generated test is named by its case's title.
INSTANTIATE_TEST_SUITE_P(
    KeychainFile, UnreadableFile,
    testing::Values(UnreadableCase{"NotADatabase",
                                   [](const std::filesystem::path& file) {
                                     // 4096 bytes of '#' replace the whole database.
                                     testing_support::writeFile(file, std::string(4096, '#'));
                                   },
                                   Outcome::SetAside},
                    // The schema is read, the items' pages are not.
                    UnreadableCase{"GarbagePages",
                                   [](const std::filesystem::path& file) { testing_support::garbageAfter(file, 4096); },
                                   Outcome::SetAside},
                    UnreadableCase{"GarbageAfterTheHeader",
                                   [](const std::filesystem::path& file) { testing_support::garbageAfter(file, 100); },
                                   Outcome::SetAside},
                    UnreadableCase{
                        "Truncated",
                        [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 4096 + 100); },
                        Outcome::SetAside},
                    UnreadableCase{"Folder",
                                   [](const std::filesystem::path& file) {
                                     // The database is replaced by a folder that holds one file.
                                     std::filesystem::remove(file);
                                     testing_support::writeFile(file / "inside", "kept");
                                   },
                                   Outcome::InMemory},
                    UnreadableCase{"Socket",
                                   [](const std::filesystem::path& file) {
                                     std::filesystem::remove(file);
                                     const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                     sockaddr_un address{};
                                     address.sun_family = AF_UNIX;
                                     // At most size - 1 bytes are copied into the zeroed address,
                                     // so sun_path always ends with a NUL. A longer path would be
                                     // cut.
                                     file.string().copy(address.sun_path, sizeof address.sun_path - 1);
                                     // bind creates the socket file at the path, and the file
                                     // stays after the descriptor is closed.
                                     ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                                     ::close(fd);
                                   },
                                   Outcome::InMemory}),
    [](const auto& info) { return std::string(info.param.title); });

// A lock is let go soon: the read fails as before, and nothing is moved or written over.
TEST_F(KeychainTest, ABusyFileStaysAFailureAndIsNeitherMovedNorReset) {
  store(kAccount, "adShowCount_1", "57");
  {
    testing_support::HeldDatabaseLock other(file);
    ASSERT_TRUE(other.held());
    Keychain launch(file);
    // While the lock is held, the read fails instead of reading as absent.
    EXPECT_FALSE(launch.get(kAccount, "adShowCount_1").ok());
  }
  // A busy file is not taken for damaged: nothing is set aside, and the stored 57 is still there.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
  EXPECT_EQ(testing_support::readColumn(file, "SELECT value FROM items"), std::vector<std::string>{"57"});
}

// Two launches on one home: neither takes the other's file for damaged.
TEST_F(KeychainTest, TwoKeychainsOnOneFileShareItAndNothingIsSetAside) {
  // A second keychain on the same path, as a second launch would have.
  Keychain second(file);
  store(kAccount, "adShowCount_1", "1");
  EXPECT_EQ(readable(second.get(kAccount, "adShowCount_1")), "1");
  ASSERT_TRUE(second.set(kAccount, "adShowCount_1", "2").ok());
  EXPECT_EQ(readable(keychain.get(kAccount, "adShowCount_1")), "2");
  // Neither keychain took the shared file for damaged.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
}

TEST(KeychainStandard, IsKeptInTheHomesLibraryAndFollowsTheHome) {
  TempDir first;
  TempDir second;
  ASSERT_TRUE(platform::Sandbox::setHome(first.path()));
  // standard() gives the keychain for the current home, under Library.
  const auto keychain = Keychain::standard();
  EXPECT_EQ(keychain->databaseFile(), first.path() / "Library" / "Keychain.db");
  EXPECT_EQ(Keychain::standard(), keychain) << "one store for the home";
  ASSERT_TRUE(keychain->set("com.example.game", "appRecommendInterval", "1.0"));

  ASSERT_TRUE(platform::Sandbox::setHome(second.path()));
  // After the home changes, standard() serves a store in the new home, which does not have the
  // value.
  EXPECT_EQ(readable(Keychain::standard()->get("com.example.game", "appRecommendInterval")), std::nullopt);
}
