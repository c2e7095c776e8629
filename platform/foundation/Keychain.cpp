#include "platform/foundation/Keychain.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

constexpr const char* kErrorDomain = "platform.keychain";
constexpr int kBusyTimeoutMilliseconds = 5000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS items (account TEXT NOT NULL, service TEXT NOT NULL, value TEXT NOT NULL, "
    "PRIMARY KEY (account, service))";
constexpr const char* kSelect = "SELECT value FROM items WHERE account = ? AND service = ?";
constexpr const char* kUpsert =
    "INSERT INTO items (account, service, value) VALUES (?, ?, ?) "
    "ON CONFLICT (account, service) DO UPDATE SET value = excluded.value";

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Error sqliteError(sqlite3* db, const std::filesystem::path& file) {
  return Error{kErrorDomain, sqlite3_extended_errcode(db), "Keychain " + file.string() + ": " + sqlite3_errmsg(db)};
}

[[nodiscard]] bool isDamage(const Error& error) {
  const long primary = error.code & 0xFF;
  return error.domain == kErrorDomain && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT);
}

// SQLite would create the file with the process's default mode; its journal takes the file's mode.
Result<void> createOwnerOnly(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    return Error{kErrorDomain, errno, "Cannot create the keychain " + file.string() + ": " + std::strerror(errno)};
  }
  ::close(descriptor);
  return {};
}

// Opens an existing file read-write (a reader may have to roll back a killed writer's journal) and
// makes sure the table is there.
Result<Connection> openDatabase(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    if (!db) return Error{kErrorDomain, rc, "Keychain " + file.string() + ": " + sqlite3_errstr(rc)};
    return sqliteError(db.get(), file);
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);
  if (sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return sqliteError(db.get(), file);
  }
  return db;
}

Result<Statement> prepare(sqlite3* db, const char* sql, std::initializer_list<const std::string*> texts,
                          const std::filesystem::path& file) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return sqliteError(db, file);
  Statement statement(raw);
  int index = 0;
  for (const std::string* text : texts) {
    if (sqlite3_bind_text64(raw, ++index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
      return sqliteError(db, file);
    }
  }
  return statement;
}

Result<void> execute(sqlite3* db, const char* sql, const std::filesystem::path& file) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqliteError(db, file);
  return {};
}

// The write lock is taken at the start, so a waiting writer queues on the busy time-out instead of
// failing when it would upgrade a read lock.
Result<void> upsert(sqlite3* db, const std::string& account, const std::string& service, const std::string& value,
                    const std::filesystem::path& file) {
  if (auto begun = execute(db, "BEGIN IMMEDIATE", file); !begun) return begun;
  auto statement = prepare(db, kUpsert, {&account, &service, &value}, file);
  if (!statement) return statement.error();
  if (sqlite3_step(statement.value().get()) != SQLITE_DONE) return sqliteError(db, file);
  return execute(db, "COMMIT", file);
}

}  // namespace

Keychain::Keychain(std::filesystem::path databaseFile) : databaseFile_(std::move(databaseFile)) {}

std::shared_ptr<Keychain> Keychain::standard() {
  static std::mutex mutex;
  // Never destroyed: background work may still reach the store while static objects are torn down.
  static auto* instance = new std::shared_ptr<Keychain>();
  std::lock_guard lock(mutex);
  const auto file = Sandbox::home() / "Library" / "Keychain.db";
  if (!*instance || (*instance)->databaseFile() != file) *instance = std::make_shared<Keychain>(file);
  return *instance;
}

std::optional<std::string> Keychain::get(const std::string& account, const std::string& service) const {
  std::error_code ignored;
  if (!std::filesystem::exists(databaseFile_, ignored)) return std::nullopt;
  auto db = openDatabase(databaseFile_);
  if (!db) {
    logReadFailure(db.error());
    return std::nullopt;
  }
  auto statement = prepare(db.value().get(), kSelect, {&account, &service}, databaseFile_);
  if (!statement) {
    logReadFailure(statement.error());
    return std::nullopt;
  }
  sqlite3_stmt* row = statement.value().get();
  const int rc = sqlite3_step(row);
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  }
  if (rc != SQLITE_DONE) logReadFailure(sqliteError(db.value().get(), databaseFile_));
  return std::nullopt;
}

Result<void> Keychain::set(const std::string& account, const std::string& service, const std::string& value) {
  if (auto created = createOwnerOnly(databaseFile_); !created) return created;
  auto db = openDatabase(databaseFile_);
  if (!db) return db.error();
  return upsert(db.value().get(), account, service, value, databaseFile_);
}

// Callers read often; a damaged file would otherwise fill the log.
void Keychain::logReadFailure(const Error& error) const {
  if (isDamage(error) && damageLogged_.exchange(true)) return;
  log(error.description + (isDamage(error) ? "; reading it as empty" : ""));
}

}  // namespace platform
