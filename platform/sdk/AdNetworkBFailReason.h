#pragma once
#include <cstdint>

namespace platform {

// Why ad network B had no ad to show. The SDK's reasons are 32-bit integers; a delegate must expect
// values beyond those named here.
enum class AdNetworkBFailReason : std::int32_t { NoAd = 0, Network = 1, Size = 2 };

}  // namespace platform
