/*
 * Raises the soft limit of open file descriptors to the hard limit. It answers none on success or
 * when the two are already equal, otherwise an Error carrying errno's text.
 */
#include "OpenFileLimit.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

std::optional<Error> raiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    if (limit.rlim_cur == limit.rlim_max) return std::nullopt;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return std::nullopt;
  }
  const int error = errno;
  return Error{"platform.foundation", error,
               std::string("Cannot raise the limit of open files: ") + std::strerror(error)};
}

}  // namespace platform
