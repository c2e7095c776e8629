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

constexpr const char* kFileDomain = "platform.file";
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr const char* kAsideSuffix = ".damaged";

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
  if (error) return Error{kFileDomain, error.value(), file.string() + ": " + error.message()};
  return resolved / file.filename();
}

// A regular side file goes to the damaged file's side; where there is none, a side file left there by
// an older damaged file goes, so that no journal is paired with bytes it does not belong to. A side
// that cannot be moved is removed, as it must not meet the new file.
void moveSideFile(const std::filesystem::path& side, const std::filesystem::path& target) {
  struct stat status {};
  if (::lstat(side.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    ::unlink(target.c_str());
    return;
  }
  if (::rename(side.c_str(), target.c_str()) != 0 && ::unlink(side.c_str()) == 0) {
    log("Removed " + side.string() + ", which could not be moved aside with its damaged database");
  }
}

}  // namespace

std::optional<SQLiteFile::Identity> SQLiteFile::Identity::at(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

Result<SQLiteFile::Opened> SQLiteFile::open(const std::filesystem::path& file, OwnerOnlyFile::Missing missing,
                                            int flags) {
  const auto resolved = resolvedFolder(file);
  if (!resolved) {
    const bool absent = resolved.error().code == ENOENT && missing == OwnerOnlyFile::Missing::Leave;
    return absent ? Result<Opened>(Opened{}) : resolved.error();
  }
  const auto& path = resolved.value();
  const auto prepared = OwnerOnlyFile::prepare(path, missing);
  if (!prepared) return prepared.error();
  if (!prepared.value()) return Opened{};
  for (const char* suffix : kSideFileSuffixes) clearSideFile(path.string() + suffix);

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    // SQLite has the file open from here on, so what the path names now is that file.
    return Opened{db, Identity::at(path).value_or(Identity{})};
  }
  Error error{kErrorDomain, db ? sqlite3_extended_errcode(db) : rc,
              path.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
  sqlite3_close_v2(db);
  return error;
}

SQLiteFile::Fault SQLiteFile::faultOf(const Error& error) {
  if (error.domain == OwnerOnlyFile::kRefusedDomain) return Fault::Refused;
  if (error.domain != kErrorDomain) return Fault::Failed;
  // Extended codes carry the primary one in their low byte.
  switch (error.code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Fault::Damaged;
    default:
      return Fault::Failed;
  }
}

Result<bool> SQLiteFile::setAside(const std::filesystem::path& file, Identity failed, const Error& damage) {
  if (Identity::at(file) != failed) return false;
  const std::string aside = file.string() + kAsideSuffix;
  // The side files first: once the file has gone, another launch may make a new one at once.
  for (const char* suffix : kSideFileSuffixes) moveSideFile(file.string() + suffix, aside + suffix);
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    const int error = errno;
    return Error{kFileDomain, error,
                 file.string() + ": cannot be moved aside to " + aside + ": " + std::strerror(error)};
  }
  log(file.string() + " is damaged (" + sqlite3_errstr(static_cast<int>(damage.code)) + "); it was moved aside to " +
      aside + " and a new one is made");
  return true;
}

}  // namespace platform
