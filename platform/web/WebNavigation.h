#pragma once
#include <cstdint>

namespace platform {

// Stands for one load a script-capable web view started.
struct WebNavigation {
  std::uint64_t identifier = 0;
};

}  // namespace platform
