#pragma once
#include <ostream>

#include "platform/foundation/Range.h"

namespace platform {

// Lets GoogleTest show ranges as (location, length) in failure messages.
inline void PrintTo(const Range& range, std::ostream* out) {
  *out << "(" << range.location << ", " << range.length << ")";
}

}  // namespace platform
