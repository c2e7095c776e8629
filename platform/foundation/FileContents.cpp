#include "platform/foundation/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

constexpr const char* kErrorDomain = "platform.file";
// O_NONBLOCK: opening a FIFO does not wait for its other end; what is opened is then checked to be a
// regular file, on which the flag changes nothing.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

Error fileError(const std::filesystem::path& file, int code) {
  return Error{kErrorDomain, code, file.string() + ": " + std::strerror(code)};
}

// What a file is, for a log line.
const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  return S_ISREG(mode) ? "a regular file" : "no regular file";
}

// What stands at `file`, a link at it followed or not; none when nothing does.
std::optional<mode_t> modeAt(const std::filesystem::path& file, FileContents::AtLink atLink) {
  struct stat status {};
  const int found =
      atLink == FileContents::AtLink::Follow ? ::stat(file.c_str(), &status) : ::lstat(file.c_str(), &status);
  if (found != 0) return std::nullopt;
  return status.st_mode;
}

std::optional<std::string> refused(const std::filesystem::path& file, const std::string& why) {
  log(file.string() + " " + why + "; taken as absent");
  return std::nullopt;
}

// 0, or the errno of the write that failed.
int writeAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    done += static_cast<size_t>(written);
  }
  return 0;
}

// A file of a unique name beside the target, removed again unless it is renamed into place.
class SideFile {
 public:
  explicit SideFile(const std::filesystem::path& target)
      : path_(target.string() + ".XXXXXX"),
        fd_(::mkostemp(path_.data(), O_CLOEXEC)),
        made_(fd_.get() >= 0 ? 0 : errno) {}
  ~SideFile() {
    if (made_ == 0 && !renamed_) ::unlink(path_.c_str());
  }
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;

  // Writes the bytes and flushes them to disk: 0, or the errno of the first step that failed.
  [[nodiscard]] int write(const std::string& bytes) {
    if (made_ != 0) return made_;
    if (const int error = writeAll(fd_.get(), bytes)) return error;
    if (::fsync(fd_.get()) != 0) return errno;
    return fd_.close();
  }
  [[nodiscard]] int renameTo(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string path_;
  FileDescriptor fd_;
  int made_ = 0;  // the errno of making the file
  bool renamed_ = false;
};

// Flushes the folder's entries, so that a rename in it survives a crash.
int syncFolder(const std::filesystem::path& folder) {
  const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) return errno;
  return ::fsync(directory.get()) == 0 ? 0 : errno;
}

// A descriptor to append to the regular file at `file`, or -1 and `error` set. A link (ELOOP), a FIFO
// no one reads or a socket (ENXIO), or whatever else opens that is no regular file, is replaced first;
// the new file is made exclusively, so that nothing put there meanwhile is written through either.
FileDescriptor openForAppend(const std::filesystem::path& file, int& error) {
  std::optional<mode_t> replaced;  // what stood at the file
  {
    FileDescriptor out(::open(file.c_str(), kAppendFlags, kNewFileMode));
    struct stat status {};
    if (out.get() < 0) {
      error = errno;
      if (error == ELOOP || error == ENXIO) replaced = modeAt(file, FileContents::AtLink::Refuse);
      // Gone or replaced by a regular file meanwhile: no more to do than to report.
      if (!replaced || S_ISREG(*replaced)) return FileDescriptor(-1);
    } else if (::fstat(out.get(), &status) != 0) {
      error = errno;
      return FileDescriptor(-1);
    } else if (S_ISREG(status.st_mode)) {
      return out;
    } else {
      replaced = status.st_mode;
    }
  }
  if (::unlink(file.c_str()) != 0) {
    error = errno;
    return FileDescriptor(-1);
  }
  log(file.string() + " was " + kindOf(*replaced) + "; replaced by a regular file");
  FileDescriptor made(::open(file.c_str(), kAppendFlags | O_EXCL, kNewFileMode));
  error = made.get() < 0 ? errno : 0;
  return made;
}

}  // namespace

Result<std::optional<std::string>> FileContents::read(const std::filesystem::path& file, std::size_t maxBytes,
                                                      AtLink atLink) {
  const FileDescriptor in(::open(file.c_str(), kReadFlags | (atLink == AtLink::Refuse ? O_NOFOLLOW : 0)));
  if (in.get() < 0) {
    const int error = errno;
    if (error == ENOENT) return std::optional<std::string>();
    // A link refused (ELOOP), or a socket (ENXIO); a loop of links in the folders above stays an error.
    const auto mode = modeAt(file, atLink);
    if ((error == ELOOP || error == ENXIO) && mode && !S_ISREG(*mode)) {
      return refused(file, std::string("is ") + kindOf(*mode));
    }
    return fileError(file, error);
  }
  struct stat status {};
  if (::fstat(in.get(), &status) != 0) return fileError(file, errno);
  if (!S_ISREG(status.st_mode)) return refused(file, std::string("is ") + kindOf(status.st_mode));
  const std::string tooLarge = "holds more than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::size_t>(status.st_size) > maxBytes) return refused(file, tooLarge);
  // One byte more than allowed tells a file that grew past the limit since it was measured.
  auto bytes = read(in.get(), file, maxBytes == std::string::npos ? maxBytes : maxBytes + 1);
  if (!bytes) return bytes.error();
  if (bytes.value().size() > maxBytes) return refused(file, tooLarge);
  return std::optional<std::string>(std::move(bytes).value());
}

Result<std::string> FileContents::read(int descriptor, const std::filesystem::path& file, std::size_t atMost) {
  std::string bytes;
  char block[64 * 1024];
  while (bytes.size() < atMost) {
    const ssize_t got = ::read(descriptor, block, std::min(sizeof block, atMost - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fileError(file, errno);  // a folder fails here, with EISDIR
    if (got == 0) return bytes;
    bytes.append(block, static_cast<size_t>(got));
  }
  return bytes;
}

Result<void> FileContents::writeAtomically(const std::filesystem::path& file, const std::string& bytes) {
  SideFile side(file);
  if (const int error = side.write(bytes)) return fileError(file, error);
  if (const int error = side.renameTo(file)) return fileError(file, error);
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  if (const int error = syncFolder(folder)) return fileError(folder, error);
  return {};
}

Result<void> FileContents::append(const std::filesystem::path& file, const std::string& bytes) {
  int error = 0;
  FileDescriptor out = openForAppend(file, error);
  if (out.get() < 0) return fileError(file, error);
  if (const int failed = writeAll(out.get(), bytes)) return fileError(file, failed);
  if (const int failed = out.close()) return fileError(file, failed);
  return {};
}

}  // namespace platform
