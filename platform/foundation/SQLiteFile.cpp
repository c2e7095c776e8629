#include "platform/foundation/SQLiteFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

constexpr const char* kErrorDomain = "platform.file";
constexpr const char* kSQLiteDomain = "platform.sqlite";
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// What a side file of this kind is called in the log; none for a regular file or a folder.
const char* oddKind(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return nullptr;
}

// Neither lstat, unlink nor rmdir blocks on what they find, and none of them follows a link there.
void clearSideFile(const std::filesystem::path& side) {
  struct stat status {};
  if (::lstat(side.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
  const char* kind = oddKind(status.st_mode);
  const bool folder = S_ISDIR(status.st_mode);
  if (!kind && !folder) return;
  const bool removed = folder ? ::rmdir(side.c_str()) == 0 : ::unlink(side.c_str()) == 0;
  const std::string what = kind ? kind : "a folder";
  if (removed) {
    log("Removed " + what + " at " + side.string() + ", where the database keeps a side file");
  } else {
    log(side.string() + " is " + what + " where the database keeps a side file, and cannot be removed (" +
        std::strerror(errno) + "); the database may fail until it is");
  }
}

// The folder's resolved path joined with the file's own name: links above the file are followed,
// the file's own name is not.
Result<std::filesystem::path> resolvedFolder(const std::filesystem::path& file) {
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code error;
  auto resolved = std::filesystem::canonical(folder, error);
  if (error) return Error{kErrorDomain, error.value(), file.string() + ": " + error.message()};
  return resolved / file.filename();
}

}  // namespace

Result<sqlite3*> SQLiteFile::open(const std::filesystem::path& file, OwnerOnlyFile::Missing missing, int flags) {
  const auto resolved = resolvedFolder(file);
  if (!resolved) {
    const bool absent = resolved.error().code == ENOENT && missing == OwnerOnlyFile::Missing::Leave;
    return absent ? Result<sqlite3*>(nullptr) : resolved.error();
  }
  const auto& path = resolved.value();
  const auto prepared = OwnerOnlyFile::prepare(path, missing);
  if (!prepared) return prepared.error();
  if (!prepared.value()) return nullptr;
  for (const char* suffix : kSideFileSuffixes) clearSideFile(path.string() + suffix);

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | flags, nullptr);
  if (rc == SQLITE_OK) return db;
  Error error{kSQLiteDomain, db ? sqlite3_extended_errcode(db) : rc,
              path.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
  sqlite3_close_v2(db);
  return error;
}

}  // namespace platform
