/*
 * Records where a touch began in window points and fails once it strays more than
 * kAllowableMovement from there. When the touch ends, it recognizes only if the touch stayed
 * within that distance and ended inside the attached view's bounds.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/ui/View.h"

namespace platform {

void TapGestureRecognizer::touchesBegan(const TouchEvent& event) { start_ = event.locationInWindow; }

void TapGestureRecognizer::touchesMoved(const TouchEvent& event) {
  if (movedTooFar(event)) setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchEvent& event) {
  setState(!movedTooFar(event) && isInsideView(event) ? State::Recognized : State::Failed);
}

bool TapGestureRecognizer::movedTooFar(const TouchEvent& event) const {
  const Point at = event.locationInWindow;
  return std::hypot(at.x - start_.x, at.y - start_.y) > kAllowableMovement;
}

bool TapGestureRecognizer::isInsideView(const TouchEvent& event) const {
  const auto attached = view();
  // With no attached view, the tap fails.
  return attached && attached->bounds().contains(event.locationIn(*attached));
}

}  // namespace platform
