#include "core/settings/DataBaseIO.h"

#include <exception>
#include <mutex>

#include "core/settings/TQFileManager.h"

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

}  // namespace

SQLiteDatabase DataBaseIO::getDB() { return SQLiteDatabase(TQFileManager::getFilePath(kDatabaseName)); }

void DataBaseIO::executeUpdate(const std::string& statement, const std::vector<std::string>& arguments) {
  const std::lock_guard turn(statementTurn());
  auto db = getDB();
  // An unopened connection fails the statement, which is as silent as any other failure here.
  (void)db.open();
  try {
    (void)db.executeUpdate(statement, arguments);
  } catch (const std::exception&) {
    // Callers are never told of a failed update.
  }
  db.close();
}

std::vector<SQLiteDatabase::Row> DataBaseIO::executeQuery(const std::string& statement,
                                                          const std::vector<std::string>& arguments) {
  std::vector<SQLiteDatabase::Row> rows;
  const std::lock_guard turn(statementTurn());
  auto db = getDB();
  (void)db.open();
  try {
    rows = db.executeQuery(statement, arguments);
  } catch (const std::exception&) {
    // A failed query reads as no rows.
  }
  db.close();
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
