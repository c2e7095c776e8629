/*
 * Builds network A's two banner sizes from the main screen's bounds, read at each call.
 */
#include "platform/sdk/AdNetworkAAdSize.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace platform {

AdNetworkAAdSize AdNetworkAAdSize::smartBannerPortrait() {
  const Size screen = Screen::main().bounds().size;
  // The shorter side is used whatever the orientation, so a 568 × 320 screen still gives 320 × 50.
  return AdNetworkAAdSize({std::min(screen.width, screen.height), kPortraitHeight});
}

AdNetworkAAdSize AdNetworkAAdSize::smartBannerLandscape() {
  const Size screen = Screen::main().bounds().size;
  return AdNetworkAAdSize({std::max(screen.width, screen.height), kLandscapeHeight});
}

}  // namespace platform
