#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// The platform's uniform 32-bit random numbers, from the kernel's generator unless a test replaces
// the source. Thread-safe.
class Random {
 public:
  using Source = std::function<std::uint32_t()>;

  [[nodiscard]] static std::uint32_t next();
  // Replaces the source; an empty one restores the kernel's.
  static void setSource(Source source);
};

}  // namespace platform
