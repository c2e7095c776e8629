#pragma once

namespace platform {

// What a banner view of ad network A loads: a plain request, with no targeting and no test settings
// (the stand-in SDK is always in test mode).
class AdNetworkARequest {};

}  // namespace platform
