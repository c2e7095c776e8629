#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>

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
//
// A failure is one of three kinds (`Fault`), so that a caller waits out what passes and gets past what
// never will: a damaged file is set aside for a new one, and a refused path is done without.
class SQLiteFile {
 public:
  // The domain of SQLite's own result codes, extended ones included.
  static constexpr const char* kErrorDomain = "platform.sqlite";

  enum class Fault {
    // Not a database, or a corrupt one: no later try reads it. Set it aside (`setAside`).
    Damaged,
    // A link, a folder or anything but a regular file at the path: this program does not use it.
    Refused,
    // Anything else (busy, locked, I/O, a full disk, read-only, out of memory): it may pass, and the
    // file may hold what matters, so it is reported and the file kept.
    Failed,
  };

  // Which file a connection has open.
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;

    // What `path` names now, without following a link there; none when nothing is there.
    [[nodiscard]] static std::optional<Identity> at(const std::filesystem::path& path);
  };

  struct Opened {
    sqlite3* db = nullptr;  // none when the file is missing and not to be made
    Identity file;          // what the path named once SQLite had opened it
  };

  // A read-write connection, opened with `flags` added; none when the file is missing and `missing` is
  // `Leave`. The caller closes it. Errors name the path with the folder resolved.
  [[nodiscard]] static Result<Opened> open(const std::filesystem::path& file, OwnerOnlyFile::Missing missing,
                                           int flags = 0);

  // The kind of a failure of `open` or of a statement (an error of `kErrorDomain` with SQLite's code).
  [[nodiscard]] static Fault faultOf(const Error& error);

  // Moves the damaged database at `file` aside to "<file>.damaged", replacing an older one, so that a
  // new one is made in its place and the damaged bytes are kept, and logs it with `damage`. Its
  // regular side files go with it ("<file>.damaged-journal" ...): a journal left behind could be rolled
  // into the new file, and beside the damaged one it still belongs to those bytes. Only while `file`
  // still names `failed`: another launch may have set it aside and made a new one already, which is
  // not touched. Answers whether it was moved.
  [[nodiscard]] static Result<bool> setAside(const std::filesystem::path& file, Identity failed, const Error& damage);
};

}  // namespace platform
