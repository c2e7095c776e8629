#pragma once
#include "platform/sdk/AdNetworkAAnswer.h"
#include "platform/sdk/AdNetworkScript.h"

namespace platform {

class AdNetworkABannerView;

// Ad network A's test-mode script: AdNetworkScript with network A's banner views and answers.
using AdNetworkAScript = AdNetworkScript<AdNetworkABannerView, AdNetworkAAnswer>;

}  // namespace platform
