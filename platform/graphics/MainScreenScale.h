#pragma once

namespace platform {

// The main screen's scale (pixels per point) as the drawing side needs it: for image contexts begun
// with scale 0 and for choosing the "@2x" picture of a name. The main screen, on the views' side, sets
// it whenever its mode changes, so the drawing side never asks the views. Main thread only.
class MainScreenScale {
 public:
  static constexpr double kDefault = 2.0;

  [[nodiscard]] static double value();
  static void set(double scale);
};

}  // namespace platform
