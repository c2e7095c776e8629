#pragma once
#include <string>
#include <vector>

#include "core/settings/SQLiteDatabase.h"

namespace gamehost {

// Statements on the settings database "BOOKINFO.db" in the documents folder. No state is kept: every
// statement opens its own connection and closes it again. The threads of this process take turns;
// other processes meet us in the file, where SQLite's locking and the busy retry order them. Failures
// stay silent towards callers: a failed update changes nothing, a failed query gives no rows.
//
// A file that never reads is not left to fail every launch: a damaged one (not a database, corrupt)
// is moved aside to "BOOKINFO.db.damaged" and the statement run again on a new file; when the path is
// refused (a link, a folder, anything but a regular file) the settings live in an in-memory database
// for the rest of the launch. Either is logged. Busy, locked and every other failure stay failures.
class DataBaseIO {
 public:
  DataBaseIO() = delete;

  // A fresh, not yet opened connection to the database file; never shared.
  [[nodiscard]] static SQLiteDatabase getDB();
  // Runs one statement that returns no rows; the arguments are bound to its "?" placeholders.
  static void executeUpdate(const std::string& statement, const std::vector<std::string>& arguments = {});
  // Runs one query; its rows in the database's order, possibly none.
  [[nodiscard]] static std::vector<SQLiteDatabase::Row> executeQuery(const std::string& statement,
                                                                     const std::vector<std::string>& arguments = {});
  // Copies the database to "WorldInfo_2.db.bk", or, when the database is missing, restores it from
  // that copy. Kept for maintenance; the running program does not call it.
  static void backUp();
};

}  // namespace gamehost
