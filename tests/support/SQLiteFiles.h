#pragma once
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// Reads the file with a connection of its own, bypassing the code under test: the first column of
// every row of the query.
inline std::vector<std::string> readColumn(const std::filesystem::path& file, const std::string& query) {
  std::vector<std::string> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                            sqlite3_column_bytes(statement, 0));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return values;
}

inline std::vector<std::string> tableNames(const std::filesystem::path& file) {
  return readColumn(file, "select name from sqlite_master where type = 'table' order by name");
}

// Runs statements on the file with a connection of its own; answers whether all ran.
inline bool executeOn(const std::filesystem::path& file, const char* statements) {
  sqlite3* db = nullptr;
  const bool done = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

// What a link put where a database belongs may point to: another database, which must stay as it
// is, or nothing, which must not be made.
struct LinkTarget {
  const char* name;
  bool exists;
};
inline const std::vector<LinkTarget> kLinkTargets = {{"another database", true}, {"nothing", false}};

// Puts a link at `file` to `target`, which is first made a database with a table of its own when
// the case says it exists.
inline bool linkTo(const std::filesystem::path& file, const std::filesystem::path& target, const LinkTarget& link) {
  std::filesystem::create_directories(file.parent_path());
  if (link.exists && !executeOn(target, "CREATE TABLE own (x)")) return false;
  std::error_code error;
  std::filesystem::create_symlink(target, file, error);
  return !error;
}

// Holds the database's exclusive lock, as another process in the middle of a write does, until it
// is released or destroyed.
class HeldDatabaseLock {
 public:
  explicit HeldDatabaseLock(const std::filesystem::path& file) {
    held_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
            sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldDatabaseLock() {
    release();
    sqlite3_close(db_);
  }
  HeldDatabaseLock(const HeldDatabaseLock&) = delete;
  HeldDatabaseLock& operator=(const HeldDatabaseLock&) = delete;

  [[nodiscard]] bool held() const { return held_; }
  void release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// A FIFO at `path`. Code that opens it for reading blocks until a writer comes; should that still be
// going on after `limit`, writers are opened again and again to let it go on, so that a test of code
// that must not block fails instead of hanging. `released()` tells whether that was needed.
class ReleasedFifo {
 public:
  explicit ReleasedFifo(std::filesystem::path path, std::chrono::seconds limit = std::chrono::seconds(10))
      : path_(std::move(path)), made_(::mkfifo(path_.c_str(), 0600) == 0) {
    watch_ = std::thread([this, limit] {
      std::unique_lock lock(mutex_);
      if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
      do {
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails while no reader waits
        if (writer >= 0) {
          released_ = true;
          ::close(writer);
        }
      } while (!ended_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }));
    });
  }
  ~ReleasedFifo() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    watch_.join();
  }
  ReleasedFifo(const ReleasedFifo&) = delete;
  ReleasedFifo& operator=(const ReleasedFifo&) = delete;

  [[nodiscard]] bool made() const { return made_; }
  [[nodiscard]] bool released() const { return released_; }

 private:
  std::filesystem::path path_;
  bool made_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::atomic<bool> released_ = false;
  std::thread watch_;
};

// Keeps the file's first `kept` bytes and puts bytes that no database page holds after them, up to its
// size: a damaged database whose header, or first page, still reads.
inline void garbageAfter(const std::filesystem::path& file, size_t kept) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bytes.replace(kept, bytes.size() - kept, bytes.size() - kept, '\xA5');
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The file's permission bits, 0 when it cannot be seen.
inline unsigned permissionsOf(const std::filesystem::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

}  // namespace testing_support
