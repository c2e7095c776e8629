#include "platform/foundation/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex sourceMutex;

Random::Source& replacedSource() {
  static Random::Source source;
  return source;
}

std::uint32_t kernelRandom() {
  std::uint32_t value = 0;
  // Four bytes never come short once the pool is ready; a signal may interrupt the wait for it.
  while (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value) && errno == EINTR) {
  }
  return value;
}

}  // namespace

std::uint32_t Random::next() {
  Source source;
  {
    std::lock_guard lock(sourceMutex);
    source = replacedSource();
  }
  return source ? source() : kernelRandom();
}

void Random::setSource(Source source) {
  std::lock_guard lock(sourceMutex);
  replacedSource() = std::move(source);
}

}  // namespace platform
