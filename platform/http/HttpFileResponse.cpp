/*
 * Serves one file as a response body. create takes the length from the file's attributes once. The
 * descriptor is opened lazily by whichever of openBody, bodyFileDescriptor or readData comes
 * first, and it is kept until destruction. Reads use pread at explicit offsets, so the
 * descriptor's own position never matters and pieces can be read in any order.
 */
#include "HttpFileResponse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

std::shared_ptr<HttpFileResponse> HttpFileResponse::create(std::string path) {
  auto length = fileLength(path);
  // A path whose attributes cannot be read, or that names a folder, gets no response object at
  // all.
  if (!length) return nullptr;
  return std::shared_ptr<HttpFileResponse>(new HttpFileResponse(std::move(path), *length));
}

HttpFileResponse::HttpFileResponse(std::string path, std::uint64_t length) : path_(std::move(path)), length_(length) {}

HttpFileResponse::~HttpFileResponse() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::uint64_t> HttpFileResponse::fileLength(const std::string& path) {
  struct stat attributes {};
  if (::stat(path.c_str(), &attributes) != 0 || S_ISDIR(attributes.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(attributes.st_size);
}

bool HttpFileResponse::open() {
  // Opens only while no descriptor is held, so repeated calls reuse it; a failed open leaves -1
  // and the next call tries again.
  if (descriptor_ < 0) descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  return descriptor_ >= 0;
}

std::optional<Error> HttpFileResponse::openBody() {
  if (open()) return std::nullopt;
  // errno is saved before the message is built, since the string operations that follow may change
  // it.
  const int error = errno;
  return Error{"platform.http", error, "Cannot open " + path_ + ": " + std::strerror(error)};
}

int HttpFileResponse::bodyFileDescriptor() { return open() ? descriptor_ : -1; }

std::optional<std::size_t> HttpFileResponse::readData(std::uint64_t offset, std::span<char> buffer) {
  if (!open()) return std::nullopt;
  while (true) {
    ssize_t count = ::pread(descriptor_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    // A short count is returned as it stands; 0 means the offset is at or past the file's current
    // end, which may come before length_ if the file shrank.
    if (count >= 0) return static_cast<std::size_t>(count);
    // A read interrupted by a signal is retried at the same offset; any other failure gives none.
    if (errno != EINTR) return std::nullopt;
  }
}

}  // namespace platform
