#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A single tap: a touch that ends inside the recognizer's view without having moved further than a
// small slop from where it began.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  // In window points, as a finger's tap wanders.
  static constexpr double kAllowableMovement = 10.0;

 protected:
  void touchesBegan(const TouchEvent& event) override;
  void touchesMoved(const TouchEvent& event) override;
  void touchesEnded(const TouchEvent& event) override;

 private:
  [[nodiscard]] bool movedTooFar(const TouchEvent& event) const;
  [[nodiscard]] bool isInsideView(const TouchEvent& event) const;

  Point start_;
};

}  // namespace platform
