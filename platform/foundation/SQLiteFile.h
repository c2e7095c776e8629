#pragma once
#include <filesystem>

#include "platform/foundation/OwnerOnlyFile.h"
#include "platform/foundation/Result.h"

struct sqlite3;

namespace platform {

// Opens an SQLite database that this program keeps in its home. Links in the folders above the file
// are followed, as users link the home or folders in it to other disks; a link at the file itself is
// refused, and the file is made owner-only (see OwnerOnlyFile).
//
// SQLite's SQLITE_OPEN_NOFOLLOW refuses a link anywhere in the path, so SQLite is given the folder's
// resolved path and the file's own name. Whatever sits at the database's side files ("-journal",
// "-wal", "-shm") and could only block the open or fail every statement (a FIFO, socket, device or
// link, an empty folder) is removed first, with a log line; a folder that holds anything is left and
// logged, and a regular side file, which may hold what restores the database, is left alone.
class SQLiteFile {
 public:
  // A read-write connection, opened with `flags` added; none when the file is missing and `missing` is
  // `Leave`. The caller closes it. Errors name the path with the folder resolved.
  [[nodiscard]] static Result<sqlite3*> open(const std::filesystem::path& file, OwnerOnlyFile::Missing missing,
                                             int flags = 0);
};

}  // namespace platform
