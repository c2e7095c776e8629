#include "core/settings/DataBaseIO.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>

#include "core/settings/TQFileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SQLiteFile.h"

namespace gamehost {

namespace {

constexpr const char* kDatabaseName = "BOOKINFO.db";
constexpr const char* kBackupName = "WorldInfo_2.db.bk";

// The threads of this process take turns here rather than in the file's lock: a busy retry gives up
// after a while, and a thread that writes back to back could keep the other polling until it did,
// losing that write. Other processes still meet us in the file, under the busy retry.
std::mutex& statementTurn() {
  static std::mutex turn;
  return turn;
}

// The settings of a launch whose database file was refused: an in-memory database, for that path
// only, as long as the process runs. Never destroyed: a background statement may still come while
// static objects are torn down.
struct KeptInMemory {
  std::filesystem::path file;
  std::unique_ptr<SQLiteDatabase> db;
};

KeptInMemory& keptInMemory() {
  static auto* kept = new KeptInMemory();
  return *kept;
}

// Gets past a failure that no later statement would get past: answers whether the statement is to
// run again. A damaged file is set aside so that the next open makes a new one; a refused one sends
// the settings to memory for the rest of the launch.
bool recover(const std::filesystem::path& file, const platform::Error& failure, platform::SQLiteFile::Identity opened) {
  switch (platform::SQLiteFile::faultOf(failure)) {
    case platform::SQLiteFile::Fault::Damaged: {
      const auto moved = platform::SQLiteFile::setAside(file, opened, failure);
      if (!moved) platform::log(moved.error().description);
      return moved.ok();
    }
    case platform::SQLiteFile::Fault::Refused: {
      auto memory = std::make_unique<SQLiteDatabase>(file, SQLiteDatabase::Storage::Memory);
      if (!memory->open()) return false;
      keptInMemory() = KeptInMemory{file, std::move(memory)};
      platform::log(failure.description + "; the settings are kept in memory for this launch");
      return true;
    }
    case platform::SQLiteFile::Fault::Failed:
      break;
  }
  return false;
}

// Runs `statement` on a connection to the settings: the database file's, opened for it alone, or the
// one in memory once the file was refused in this launch. Called in the statement turn.
template <typename Statement>
void onDatabase(Statement&& statement) {
  const auto file = TQFileManager::getFilePath(kDatabaseName);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto& kept = keptInMemory();
    if (kept.db && kept.file == file) {
      statement(*kept.db);
      return;
    }
    auto db = DataBaseIO::getDB();
    // An unopened connection fails the statement, which is as silent as any other failure here.
    (void)db.open();
    statement(db);
    db.close();
    if (!db.failure() || !recover(file, *db.failure(), db.file())) return;
  }
}

}  // namespace

SQLiteDatabase DataBaseIO::getDB() { return SQLiteDatabase(TQFileManager::getFilePath(kDatabaseName)); }

void DataBaseIO::executeUpdate(const std::string& statement, const std::vector<std::string>& arguments) {
  const std::lock_guard turn(statementTurn());
  onDatabase([&](SQLiteDatabase& db) {
    try {
      (void)db.executeUpdate(statement, arguments);
    } catch (const std::exception&) {
      // Callers are never told of a failed update.
    }
  });
}

std::vector<SQLiteDatabase::Row> DataBaseIO::executeQuery(const std::string& statement,
                                                          const std::vector<std::string>& arguments) {
  std::vector<SQLiteDatabase::Row> rows;
  const std::lock_guard turn(statementTurn());
  onDatabase([&](SQLiteDatabase& db) {
    try {
      // Run again after a damaged file was set aside, the new file's answer replaces the old one's.
      rows = db.executeQuery(statement, arguments);
    } catch (const std::exception&) {
      // A failed query reads as no rows.
    }
  });
  return rows;
}

void DataBaseIO::backUp() {
  const std::lock_guard turn(statementTurn());
  if (TQFileManager::isFileExists(kDatabaseName)) {
    TQFileManager::copyFileFromFilePath(TQFileManager::getFilePath(kDatabaseName),
                                        TQFileManager::getFilePath(kBackupName));
  } else if (TQFileManager::isFileExists(kBackupName) && !TQFileManager::isFileExists(kDatabaseName)) {
    TQFileManager::copyFileFromFilePath(TQFileManager::getFilePath(kBackupName),
                                        TQFileManager::getFilePath(kDatabaseName));
  }
}

}  // namespace gamehost
