#include "platform/foundation/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/FileDescriptor.h"

namespace platform {

namespace {

constexpr const char* kErrorDomain = "platform.file";
constexpr mode_t kOwnerOnly = 0600;

Error failure(const std::filesystem::path& file, int code, const std::string& what) {
  return Error{kErrorDomain, code, file.string() + ": " + what};
}

}  // namespace

Result<bool> OwnerOnlyFile::prepare(const std::filesystem::path& file, Missing missing) {
  const int create = missing == Missing::Create ? O_CREAT : 0;
  // Read-only: nothing is written through this descriptor, and a file its owner made read-only is
  // still checked. O_NONBLOCK: a FIFO at the path must not hold the open up; it is
  // refused below like anything that is not a regular file.
  const FileDescriptor descriptor(
      ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | create, kOwnerOnly));
  if (descriptor.get() < 0) {
    const int error = errno;
    if (error == ENOENT && missing == Missing::Leave) return false;
    if (error == ELOOP) return failure(file, error, "is a symbolic link; refused");
    return failure(file, error, std::strerror(error));
  }
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) return failure(file, errno, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return failure(file, EINVAL, "is not a regular file; refused");
  if ((status.st_mode & 077) != 0 && ::fchmod(descriptor.get(), kOwnerOnly) != 0) {
    return failure(file, errno, std::string("cannot be made owner-only: ") + std::strerror(errno));
  }
  return true;
}

}  // namespace platform
