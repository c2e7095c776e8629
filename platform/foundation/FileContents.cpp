#include "platform/foundation/FileContents.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/foundation/FileDescriptor.h"

namespace platform {
namespace {

constexpr const char* kErrorDomain = "platform.file";

Error fileError(const std::filesystem::path& file, int code) {
  return Error{kErrorDomain, code, file.string() + ": " + std::strerror(code)};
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

}  // namespace

Result<std::string> FileContents::read(const std::filesystem::path& file) {
  const FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return fileError(file, errno);
  return read(in.get(), file);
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

}  // namespace platform
