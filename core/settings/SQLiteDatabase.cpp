/*
 * Wraps one SQLite connection, either to a file or in memory. The connection is opened lazily by
 * open() and released by close() or the destructor. Statements are prepared with text bound to "?"
 * placeholders and stepped to the end. Every failure is kept in failure_ and logged through
 * fail(). While the file is locked, a busy handler sleeps short random pauses for at most two
 * seconds of each wait.
 */
#include "core/settings/SQLiteDatabase.h"

#include <sqlite3.h>

#include <random>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/foundation/SQLiteFile.h"

namespace gamehost {

namespace {

// The longest one wait on a locked file may last, counted from the first retry of that wait.
constexpr auto kBusyRetryLimit = std::chrono::seconds(2);

// Random pauses of 50 to 99 ms, with one generator per thread, so that waiters on the same lock
// are unlikely to retry in step.
std::chrono::milliseconds randomBusyPause() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 99)(generator));
}

}  // namespace

SQLiteDatabase::SQLiteDatabase(std::filesystem::path path, Storage storage)
    : path_(std::move(path)), storage_(storage) {}

SQLiteDatabase::~SQLiteDatabase() { close(); }

bool SQLiteDatabase::open() {
  // Opening a connection that is already open keeps it as it is.
  if (db_) return true;
  if (storage_ == Storage::Memory) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
      return true;
    fail("open in memory");
    // SQLite may hand back a handle even when opening fails. fail() reads the message from that
    // handle first, then close() releases it and resets db_.
    close();
    return false;
  }
  return openFile();
}

bool SQLiteDatabase::openFile() {
  // A link at the path would have another file written, or a dangling link's target made.
  const auto opened = platform::SQLiteFile::open(path_, platform::OwnerOnlyFile::Missing::Create);
  if (!opened) {
    failure_ = opened.error();
    platform::log("SQLite cannot open " + opened.error().description);
    return false;
  }
  // The file's identity is kept so that a caller setting a damaged file aside knows which file was
  // opened.
  db_ = opened.value().db;
  file_ = opened.value().file;
  // The handler gets this object's address, so the object has to stay where it is while the
  // connection is open.
  sqlite3_busy_handler(db_, &SQLiteDatabase::retryWhenBusy, this);
  return true;
}

void SQLiteDatabase::close() {
  if (!db_) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// SQLite calls this each time it finds the file locked; a non-zero answer makes it try again.
int SQLiteDatabase::retryWhenBusy(void* self, int priorTries) {
  auto& database = *static_cast<SQLiteDatabase*>(self);
  const auto now = std::chrono::steady_clock::now();
  // priorTries is 0 on the first call of each wait, so the limit restarts per wait. For example,
  // 1.95 s into a wait only 50 ms are left, and the pause is cut to that.
  if (priorTries == 0) database.busySince_ = now;
  const auto left = database.busySince_ + kBusyRetryLimit - now;
  if (left <= std::chrono::steady_clock::duration::zero()) {
    platform::log("SQLite database " + database.path_.string() + " stayed busy; giving up");
    return 0;
  }
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(randomBusyPause(), left));
  return 1;
}

sqlite3_stmt* SQLiteDatabase::prepare(const std::string& statement, const std::vector<std::string>& arguments) {
  if (!db_) return nullptr;
  sqlite3_stmt* prepared = nullptr;
  // Only the first statement in the text is compiled; anything after it is not run.
  if (sqlite3_prepare_v2(db_, statement.c_str(), static_cast<int>(statement.size()), &prepared, nullptr) != SQLITE_OK) {
    fail(statement);
    return nullptr;
  }
  for (size_t i = 0; i < arguments.size(); ++i) {
    const auto& text = arguments[i];
    // Placeholders count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the arguments
    // need not outlive the call.
    if (sqlite3_bind_text64(prepared, static_cast<int>(i + 1), text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
      fail(statement);
      sqlite3_finalize(prepared);
      return nullptr;
    }
  }
  return prepared;
}

bool SQLiteDatabase::executeUpdate(const std::string& statement, const std::vector<std::string>& arguments) {
  sqlite3_stmt* prepared = prepare(statement, arguments);
  if (!prepared) return false;
  int rc;
  // Any rows an update returns are stepped over and dropped.
  while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(statement);
  sqlite3_finalize(prepared);
  return rc == SQLITE_DONE;
}

std::vector<SQLiteDatabase::Row> SQLiteDatabase::executeQuery(const std::string& statement,
                                                              const std::vector<std::string>& arguments) {
  std::vector<Row> rows;
  sqlite3_stmt* prepared = prepare(statement, arguments);
  if (!prepared) return rows;
  int rc;
  while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
    Row row;
    // Each row maps a column's name to its text. SQL NULL stays an empty optional, and every other
    // type is read as text.
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      std::optional<std::string> value;
      if (sqlite3_column_type(prepared, column) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
        // The byte count is read after the text, so it is the UTF-8 length, embedded zero bytes
        // included.
        value.emplace(text ? text : "", text ? static_cast<size_t>(sqlite3_column_bytes(prepared, column)) : 0);
      }
      row.emplace(sqlite3_column_name(prepared, column), std::move(value));
    }
    rows.push_back(std::move(row));
  }
  // A failure part-way keeps the rows already read and records the error.
  if (rc != SQLITE_DONE) fail(statement);
  sqlite3_finalize(prepared);
  return rows;
}

void SQLiteDatabase::fail(const std::string& statement) {
  // Reads the error from db_, so it is called before the connection is closed.
  const int code = sqlite3_extended_errcode(db_);
  const std::string message = sqlite3_errmsg(db_);
  failure_ = platform::Error{platform::SQLiteFile::kErrorDomain, code, path_.string() + ": " + message};
  platform::log("SQLite error " + std::to_string(code) + " \"" + message + "\" in: " + statement);
}

}  // namespace gamehost
