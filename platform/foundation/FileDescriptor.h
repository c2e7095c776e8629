#pragma once
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

// An open file descriptor, closed with the object; -1 stands for none.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { static_cast<void>(close()); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

  [[nodiscard]] int get() const { return fd_; }
  // Closes now: 0, or the errno of a failed close, where a late write error may show.
  [[nodiscard]] int close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace platform
