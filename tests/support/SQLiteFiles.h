#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>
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

}  // namespace testing_support
