#include "core/archive/GameFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/foundation/Log.h"

namespace gamehost {

namespace {

constexpr const char* kErrorDomain = "core.archive";

platform::Error lockError(const std::filesystem::path& path, int error) {
  return platform::Error{kErrorDomain, error, path.string() + ": cannot lock: " + std::strerror(error)};
}

// The lock file, opened without following a link and without blocking on a FIFO; -1 with errno set
// (EISDIR for a folder, ENOTSUP for anything else but a regular file). A lock needs no write access,
// so a read-only lock file serves as well.
int openRegular(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
  ::close(fd);
  errno = S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP;
  return -1;
}

// Takes the lock, saying first when another launch holds it: the wait may be long.
int lockExclusively(int fd, const std::filesystem::path& path) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  if (errno == EWOULDBLOCK)
    platform::log("Waiting for another launch to finish unpacking the game (" + path.string() + ")");
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  return locked;
}

}  // namespace

platform::Result<GameFolderLock> GameFolderLock::acquire(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder.string() + ".lock";
  int fd = openRegular(path);
  if (fd < 0 && errno == EISDIR) {
    // A folder that holds anything is not ours to remove; the game is still worth unpacking.
    if (::rmdir(path.c_str()) != 0) {
      platform::log(path.string() + " is a folder that holds files; unpacking without the lock");
      return GameFolderLock(-1);
    }
    fd = openRegular(path);
  } else if (fd < 0 && (errno == ELOOP || errno == ENOTSUP || errno == ENXIO)) {
    ::unlink(path.c_str());
    fd = openRegular(path);
  }
  if (fd < 0) return lockError(path, errno);
  GameFolderLock lock(fd);
  if (lockExclusively(fd, path) != 0) return lockError(path, errno);
  return lock;
}

}  // namespace gamehost
