#pragma once
#include <cstdint>

namespace platform {

class AlertView;

// Hears which button of an alert the user pressed.
class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  // Buttons count from 0, the cancel button first when there is one.
  virtual void clickedButtonAtIndex(AlertView& alertView, std::int64_t buttonIndex) = 0;
};

}  // namespace platform
