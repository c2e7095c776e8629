#include "core/archive/GameFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace gamehost {

namespace {

constexpr const char* kErrorDomain = "core.archive";

platform::Error lockError(const std::filesystem::path& path, int error) {
  return platform::Error{kErrorDomain, error, path.string() + ": cannot lock: " + std::strerror(error)};
}

// The lock file, opened without following a link and without blocking on a FIFO; -1 with errno set
// (ENOTSUP for anything but a regular file).
int openRegular(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
  ::close(fd);
  errno = ENOTSUP;
  return -1;
}

}  // namespace

platform::Result<GameFolderLock> GameFolderLock::acquire(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder.string() + ".lock";
  int fd = openRegular(path);
  if (fd < 0 && (errno == ELOOP || errno == ENOTSUP || errno == ENXIO)) {
    ::unlink(path.c_str());
    fd = openRegular(path);
  }
  if (fd < 0) return lockError(path, errno);
  GameFolderLock lock(fd);
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) return lockError(path, errno);
  return lock;
}

}  // namespace gamehost
