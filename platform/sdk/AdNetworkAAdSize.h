#pragma once
#include "platform/geometry/Size.h"

namespace platform {

// Ad network A's two full-width banner sizes, as its "smart banners" on a phone: as wide as the main
// screen is in that orientation, 50 points high in portrait and 32 in landscape. On the default
// 320 × 568 screen that is 320 × 50 and 568 × 32. Read when asked, so they follow the screen's mode.
class AdNetworkAAdSize {
 public:
  static constexpr double kPortraitHeight = 50.0;
  static constexpr double kLandscapeHeight = 32.0;

  [[nodiscard]] static AdNetworkAAdSize smartBannerPortrait();
  [[nodiscard]] static AdNetworkAAdSize smartBannerLandscape();

  [[nodiscard]] Size size() const { return size_; }

 private:
  explicit AdNetworkAAdSize(Size size) : size_(size) {}

  Size size_;
};

}  // namespace platform
