#pragma once
#include <cstdint>

namespace platform {

// The largest bitmap an image operation makes: 16384 pixels a side and 256 million pixels (about
// 1 GB of ARGB). Larger requests are refused up front rather than attempted as multi-gigabyte allocations.
struct BitmapLimits {
  static constexpr std::int64_t kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = 256'000'000;

  // Whether a bitmap of width × height pixels may be made; a zero or negative side may not.
  [[nodiscard]] static constexpr bool allows(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
  }
};

}  // namespace platform
