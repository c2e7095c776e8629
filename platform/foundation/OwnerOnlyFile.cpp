#include "platform/foundation/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/FileContents.h"
#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/Log.h"

namespace platform {

namespace {

constexpr const char* kErrorDomain = "platform.file";
constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOwnersBits = 0700;

Error failure(const std::filesystem::path& file, int code, const std::string& what) {
  return Error{kErrorDomain, code, file.string() + ": " + what};
}

Error refusal(const std::filesystem::path& file, int code, const char* what) {
  return Error{OwnerOnlyFile::kRefusedDomain, code, file.string() + ": " + what + "; refused"};
}

// Why the path could not be opened: what is there refused (a link, or a socket that cannot be opened
// at all), or the errno's failure.
Error openFailure(const std::filesystem::path& file, int code) {
  if (code == ELOOP) return refusal(file, code, "is a symbolic link");
  struct stat status {};
  if (::lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return refusal(file, code, "is not a regular file");
  }
  return failure(file, code, std::strerror(code));
}

// Another name of the file (a backup made by linking, or a link to another database) would see every
// write; the file read through `descriptor` is copied to a file of its own in its place, with its owner's
// bits, and the other names keep the old one as it was.
Result<void> makePrivateCopy(const std::filesystem::path& file, int descriptor, mode_t mode) {
  const auto bytes = FileContents::read(descriptor, file);
  if (!bytes) return bytes.error();
  if (auto copied = FileContents::writeAtomically(file, bytes.value()); !copied) return copied.error();
  if (::fchmodat(AT_FDCWD, file.c_str(), mode & kOwnersBits, AT_SYMLINK_NOFOLLOW) != 0) {
    return failure(file, errno, std::string("cannot be made owner-only: ") + std::strerror(errno));
  }
  log(file.string() + " had other names (hard links); it was given a private copy in its place");
  return {};
}

// Without a copy the file is still the one the other names see, so its mode is not touched either:
// narrowing it would narrow theirs.
void usePrivateCopyOrShare(const std::filesystem::path& file, int descriptor, mode_t mode) {
  if (const auto copied = makePrivateCopy(file, descriptor, mode); !copied) {
    log(file.string() + " has other names (hard links) and cannot get a private copy (" + copied.error().description +
        "); it is used as it is");
  }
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
    return openFailure(file, error);
  }
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) return failure(file, errno, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return refusal(file, EINVAL, "is not a regular file");
  if (status.st_nlink > 1) {
    usePrivateCopyOrShare(file, descriptor.get(), status.st_mode);
    return true;
  }
  // Only the group's and others' bits go: a file its owner made read-only stays so.
  if ((status.st_mode & 077) != 0 && ::fchmod(descriptor.get(), status.st_mode & kOwnersBits) != 0) {
    return failure(file, errno, std::string("cannot be made owner-only: ") + std::strerror(errno));
  }
  return true;
}

}  // namespace platform
