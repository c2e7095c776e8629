#pragma once
#include "platform/sdk/AdNetworkBAnswer.h"
#include "platform/sdk/AdNetworkScript.h"

namespace platform {

class AdNetworkBBannerView;

// Ad network B's test-mode script: AdNetworkScript with network B's banner views and answers.
using AdNetworkBScript = AdNetworkScript<AdNetworkBBannerView, AdNetworkBAnswer>;

}  // namespace platform
