/*
 * Passes each phase of a touch to the subclass hooks while the recognizer is still possible, and
 * calls the targets when it becomes recognized.
 */
#include "platform/ui/GestureRecognizer.h"

namespace platform {

void GestureRecognizer::handleTouch(const TouchEvent& event) {
  // A new touch resets the state, so a recognizer that failed on the last touch listens again.
  if (event.phase == TouchPhase::Began) state_ = State::Possible;
  if (state_ != State::Possible) return;
  switch (event.phase) {
    case TouchPhase::Began:
      touchesBegan(event);
      break;
    case TouchPhase::Moved:
      touchesMoved(event);
      break;
    case TouchPhase::Ended:
      touchesEnded(event);
      break;
    case TouchPhase::Cancelled:
      setState(State::Cancelled);
      break;
  }
}

void GestureRecognizer::setState(State state) {
  state_ = state;
  if (state != State::Recognized) return;
  // A target may add targets while it runs.
  const auto actions = actions_;
  for (const auto& action : actions) action(*this);
}

}  // namespace platform
