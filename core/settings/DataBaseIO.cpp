#include "core/settings/DataBaseIO.h"

#include <exception>

#include "core/settings/TQFileManager.h"

namespace gamehost {

namespace {

constexpr const char* kDatabaseName = "BOOKINFO.db";
constexpr const char* kBackupName = "WorldInfo_2.db.bk";

}  // namespace

SQLiteDatabase DataBaseIO::getDB() { return SQLiteDatabase(TQFileManager::getFilePath(kDatabaseName)); }

void DataBaseIO::executeUpdate(const std::string& statement, const std::vector<std::string>& arguments) {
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
  if (TQFileManager::isFileExists(kDatabaseName)) {
    TQFileManager::copyFileFromFilePath(TQFileManager::getFilePath(kDatabaseName),
                                        TQFileManager::getFilePath(kBackupName));
  } else if (TQFileManager::isFileExists(kBackupName) && !TQFileManager::isFileExists(kDatabaseName)) {
    TQFileManager::copyFileFromFilePath(TQFileManager::getFilePath(kBackupName),
                                        TQFileManager::getFilePath(kDatabaseName));
  }
}

}  // namespace gamehost
