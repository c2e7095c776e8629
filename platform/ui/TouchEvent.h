#pragma once
#include "platform/geometry/Point.h"
#include "platform/ui/View.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One phase of a touch (on the desktop: the pointer with its button held), as the window hands it to
// the touched view and the gesture recognizers.
struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  // In the space of the window's bounds.
  Point locationInWindow;

  // Where the touch is in the view's bounds space.
  [[nodiscard]] Point locationIn(const View& view) const { return view.convertPointFromRoot(locationInWindow); }
};

}  // namespace platform
