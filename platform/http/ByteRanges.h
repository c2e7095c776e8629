#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// One byte range of a body, both ends included.
struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;

  [[nodiscard]] std::uint64_t length() const { return last - first + 1; }
  bool operator==(const ByteRange&) const = default;
};

// The ranges a "Range" header asks of a body of `length` bytes, sorted by start; none when the header
// is to be ignored: another unit, an empty or invalid item, or two ranges that overlap. Items are
// a-b (a <= b < length), a- (a < length), -n (0 < n <= length) and a lone a (the one byte at a).
[[nodiscard]] std::optional<std::vector<ByteRange>> parseByteRanges(std::string_view header, std::uint64_t length);

}  // namespace platform
