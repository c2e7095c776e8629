#pragma once
#include <ostream>

#include "platform/geometry/Rect.h"

namespace platform {

// Distances in points by which a rectangle's edges move inwards; negative ones move them outwards.
struct EdgeInsets {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;

  // The rectangle with each edge moved inwards by its inset.
  [[nodiscard]] Rect inset(const Rect& rect) const {
    return {rect.origin.x + left, rect.origin.y + top, rect.size.width - left - right, rect.size.height - top - bottom};
  }

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const EdgeInsets& insets) {
  return out << "{" << insets.top << ", " << insets.left << ", " << insets.bottom << ", " << insets.right << "}";
}

}  // namespace platform
