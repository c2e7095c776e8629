#pragma once
#include <cstdint>
#include <limits>

namespace platform {

// A stretch of text: location and length in UTF-16 code units, as the platform's texts count them.
struct Range {
  // The location of a range that was not found (a capture group that took no part in a match).
  static constexpr uint64_t kNotFound = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

  uint64_t location = kNotFound;
  uint64_t length = 0;

  friend bool operator==(const Range&, const Range&) = default;
};

}  // namespace platform
