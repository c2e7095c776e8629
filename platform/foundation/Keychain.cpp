#include "platform/foundation/Keychain.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/foundation/SQLiteFile.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

// Another process's lock is waited for this long at most in one call: the main thread asks, and a
// show count that cannot be written by then stays in memory until a later store.
constexpr auto kLockWait = std::chrono::milliseconds(50);
constexpr auto kLockPoll = std::chrono::milliseconds(2);

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS items (account TEXT NOT NULL, service TEXT NOT NULL, value TEXT NOT NULL, "
    "PRIMARY KEY (account, service)) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM items WHERE account = ? AND service = ?";
constexpr const char* kUpsert =
    "INSERT INTO items (account, service, value) VALUES (?, ?, ?) "
    "ON CONFLICT (account, service) DO UPDATE SET value = excluded.value";

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Error sqliteError(sqlite3* db, const std::filesystem::path& file) {
  return Error{SQLiteFile::kErrorDomain, sqlite3_extended_errcode(db),
               "Keychain " + file.string() + ": " + sqlite3_errmsg(db)};
}

Result<void> execute(sqlite3* db, const char* sql, const std::filesystem::path& file) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqliteError(db, file);
  return {};
}

Result<Statement> prepare(sqlite3* db, const char* sql, const std::filesystem::path& file) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    return sqliteError(db, file);
  }
  return Statement(raw);
}

// Binds the texts to a kept statement; the statement is reset by `Reset` after its steps, so it
// holds no lock on the file between calls.
bool bind(sqlite3_stmt* statement, std::initializer_list<const std::string*> texts) {
  int index = 0;
  for (const std::string* text : texts) {
    if (sqlite3_bind_text64(statement, ++index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

struct Reset {
  sqlite3_stmt* statement;
  ~Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// Runs `body` between `begin` and COMMIT; anything that fails on the way rolls the whole back.
template <typename Body>
Result<void> inTransaction(sqlite3* db, const char* begin, const std::filesystem::path& file, Body&& body) {
  Result<void> done = execute(db, begin, file);
  if (done) done = body();
  if (done) done = execute(db, "COMMIT", file);
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return done;
}

}  // namespace

// The connection and its kept statements.
struct Keychain::Connection {
  Database db;
  Statement select;
  Statement upsert;
  // How much longer the current call may wait for others' locks, however long its own work takes.
  std::chrono::steady_clock::duration waitLeft{kLockWait};

  // SQLite calls this each time it finds the file locked; a non-zero answer makes it try again.
  static int waitWhileBusy(void* self, int) {
    auto& left = static_cast<Connection*>(self)->waitLeft;
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kLockPoll));
    left -= std::chrono::steady_clock::now() - start;
    return 1;
  }
};

Keychain::Keychain(std::filesystem::path databaseFile) : databaseFile_(std::move(databaseFile)) {}

Keychain::~Keychain() = default;

std::shared_ptr<Keychain> Keychain::standard() {
  static std::mutex mutex;
  // Never destroyed: background work may still reach the store while static objects are torn down.
  static auto* instance = new std::shared_ptr<Keychain>();
  std::lock_guard lock(mutex);
  const auto file = Sandbox::home() / "Library" / "Keychain.db";
  if (!*instance || (*instance)->databaseFile() != file) *instance = std::make_shared<Keychain>(file);
  return *instance;
}

Result<std::optional<std::string>> Keychain::get(const std::string& account, const std::string& service) const {
  auto values = get(account, std::vector<std::string>{service});
  if (!values) return values.error();
  return std::move(values.value().front());
}

Result<std::vector<std::optional<std::string>>> Keychain::get(const std::string& account,
                                                              const std::vector<std::string>& services) const {
  std::lock_guard lock(mutex_);
  std::vector<std::optional<std::string>> values(services.size());
  const auto read = onFile([&] { return readFromFile(account, services, values); });
  if (read) {
    lastLogged_.clear();
  } else {
    logFailure(read.error(), "not read");
  }
  size_t kept = 0;
  for (size_t i = 0; i < services.size() && !unwritten_.empty(); ++i) {
    const auto value = unwritten_.find({account, services[i]});
    if (value == unwritten_.end()) continue;
    values[i] = value->second;
    ++kept;
  }
  // Values kept in memory are the latest whatever the file holds.
  if (!read && kept < services.size()) return read.error();
  return values;
}

// Leaves `values` none where the file has no value.
Result<void> Keychain::readFromFile(const std::string& account, const std::vector<std::string>& services,
                                    std::vector<std::optional<std::string>>& values) const {
  // A damaged file may have answered some before it failed.
  values.assign(values.size(), std::nullopt);
  auto opened = connection(false);
  if (!opened) return opened.error();
  if (!opened.value()) return {};  // no file yet
  const Connection& open = *opened.value();
  return inTransaction(open.db.get(), "BEGIN", databaseFile_, [&] { return lookUp(open, account, services, values); });
}

Result<void> Keychain::lookUp(const Connection& open, const std::string& account,
                              const std::vector<std::string>& services,
                              std::vector<std::optional<std::string>>& values) const {
  sqlite3_stmt* select = open.select.get();
  for (size_t i = 0; i < services.size(); ++i) {
    const Reset reset{select};
    if (!bind(select, {&account, &services[i]})) return sqliteError(open.db.get(), databaseFile_);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
      values[i] = columnText(select, 0);
    } else if (rc != SQLITE_DONE) {
      return sqliteError(open.db.get(), databaseFile_);
    }
  }
  return {};
}

Result<void> Keychain::set(const std::string& account, const std::string& service, const std::string& value) {
  return set(account, std::vector<Item>{{service, value}});
}

Result<void> Keychain::set(const std::string& account, const std::vector<Item>& items) {
  std::lock_guard lock(mutex_);
  for (const auto& [service, value] : items) unwritten_[{account, service}] = value;
  auto written = onFile([&] { return write(); });
  if (!written) {
    logFailure(written.error(), "kept in memory until a later store");
    return written;
  }
  if (!inMemory_) unwritten_.clear();
  lastLogged_.clear();
  return {};
}

// What earlier stores could not write and this one, in one transaction. The write lock is taken at
// the start, so a reader's lock is waited out on the busy time-out instead of failing the upgrade
// part-way.
Result<void> Keychain::write() const {
  auto opened = connection(true);
  if (!opened) return opened.error();
  sqlite3* db = opened.value()->db.get();
  sqlite3_stmt* upsert = opened.value()->upsert.get();
  return inTransaction(db, "BEGIN IMMEDIATE", databaseFile_, [&]() -> Result<void> {
    for (const auto& [key, value] : unwritten_) {
      const Reset reset{upsert};
      if (!bind(upsert, {&key.first, &key.second, &value}) || sqlite3_step(upsert) != SQLITE_DONE) {
        return sqliteError(db, databaseFile_);
      }
    }
    return {};
  });
}

// A damaged file is set aside and the step run once more, on a new file; a refused path is given up
// for the launch, and the items live in memory (`unwritten_`) from then on.
template <typename Step>
Result<void> Keychain::onFile(Step&& step) const {
  if (inMemory_) return {};
  auto done = step();
  if (done) return done;
  if (auto recovered = recover(done.error()); !recovered) return recovered;
  return inMemory_ ? Result<void>() : step();
}

// Gets past a failure that no later try would get past; answers the error to report where it cannot.
Result<void> Keychain::recover(const Error& error) const {
  switch (SQLiteFile::faultOf(error)) {
    case SQLiteFile::Fault::Damaged: {
      connection_.reset();
      const auto moved = SQLiteFile::setAside(databaseFile_, openedFile_, error);
      if (!moved) return Error{moved.error().domain, moved.error().code, "Keychain " + moved.error().description};
      return {};
    }
    case SQLiteFile::Fault::Refused:
      connection_.reset();
      inMemory_ = true;
      log(error.description + "; the keychain items are kept in memory for this launch");
      return {};
    case SQLiteFile::Fault::Failed:
      break;
  }
  return error;
}

// The open connection while the path still names the file it has open; otherwise opens the file
// anew (without following a link at the path), or answers none when it is missing and not to be made.
Result<Keychain::Connection*> Keychain::connection(bool createFile) const {
  if (connection_ && SQLiteFile::Identity::at(databaseFile_) == openedFile_) {
    connection_->waitLeft = kLockWait;
    return connection_.get();
  }
  connection_.reset();
  openedFile_ = {};

  // Calls use the connection only while they hold `mutex_`, so SQLite's own locking is left out.
  const auto database = SQLiteFile::open(
      databaseFile_, createFile ? OwnerOnlyFile::Missing::Create : OwnerOnlyFile::Missing::Leave, SQLITE_OPEN_NOMUTEX);
  if (!database)
    return Error{database.error().domain, database.error().code, "Keychain " + database.error().description};
  if (!database.value().db) return nullptr;

  auto opened = std::make_unique<Connection>();
  sqlite3* raw = database.value().db;
  opened->db.reset(raw);
  openedFile_ = database.value().file;
  opened->waitLeft = kLockWait;
  sqlite3_busy_handler(raw, &Connection::waitWhileBusy, opened.get());
  if (auto created = execute(raw, kCreateTable, databaseFile_); !created) return created.error();
  auto select = prepare(raw, kSelect, databaseFile_);
  if (!select) return select.error();
  auto upsert = prepare(raw, kUpsert, databaseFile_);
  if (!upsert) return upsert.error();
  opened->select = std::move(select).value();
  opened->upsert = std::move(upsert).value();
  connection_ = std::move(opened);
  return connection_.get();
}

// Callers read often; a lasting failure (a damaged file, a link, a lock held for long) would otherwise
// fill the log. It is logged again once a call has gone through in between.
void Keychain::logFailure(const Error& error, const char* consequence) const {
  if (error.description == lastLogged_) return;
  lastLogged_ = error.description;
  log(error.description + "; " + consequence);
}

}  // namespace platform
