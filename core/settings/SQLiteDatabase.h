#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/SQLiteFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gamehost {

// One connection to an SQLite file: open by path (creating the file, owner-only; a link at the file is
// refused, links in the folders above it are followed: see platform::SQLiteFile), run one statement
// with text arguments bound to its "?" placeholders, close. Texts never become part of a statement, so
// quotes in them cannot change what it does.
//
// A busy database (another connection, thread or process holding the file's lock) is retried for at
// most two seconds, pausing 50 to 99 ms at random between tries so that competing writers do not keep
// colliding in step. Failures are logged and reported as values; nothing here throws on purpose.
// The last failure is kept with its SQLite code, so that a caller can tell a damaged or refused file
// from one that is busy for a while (platform::SQLiteFile::faultOf).
class SQLiteDatabase {
 public:
  // Column name to column text; none for an SQL NULL.
  using Row = std::map<std::string, std::optional<std::string>>;
  // `Memory` keeps the database in memory only, as long as the object lives; the path then only names
  // the file it stands in for in the log.
  enum class Storage { File, Memory };

  explicit SQLiteDatabase(std::filesystem::path path, Storage storage = Storage::File);
  ~SQLiteDatabase();
  // The busy handler keeps a pointer to the object, so it stays where it was made.
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  [[nodiscard]] bool open();
  void close();

  // Runs a statement that returns no rows; answers whether it ran to completion.
  [[nodiscard]] bool executeUpdate(const std::string& statement, const std::vector<std::string>& arguments = {});
  // Runs a query; the rows in the order the database returns them. A failure (also one part-way
  // through) ends the list there.
  [[nodiscard]] std::vector<Row> executeQuery(const std::string& statement,
                                              const std::vector<std::string>& arguments = {});

  // Why the open or the last statement that failed did; none while everything went through.
  [[nodiscard]] const std::optional<platform::Error>& failure() const { return failure_; }
  // The file the connection opened, to which a failure belongs.
  [[nodiscard]] platform::SQLiteFile::Identity file() const { return file_; }

 private:
  [[nodiscard]] bool openFile();
  [[nodiscard]] sqlite3_stmt* prepare(const std::string& statement, const std::vector<std::string>& arguments);
  void fail(const std::string& statement);
  static int retryWhenBusy(void* self, int priorTries);

  std::filesystem::path path_;
  Storage storage_;
  sqlite3* db_ = nullptr;
  platform::SQLiteFile::Identity file_;
  std::optional<platform::Error> failure_;
  std::chrono::steady_clock::time_point busySince_;
};

}  // namespace gamehost
