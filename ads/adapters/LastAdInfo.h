#pragma once
#include <cstdint>
#include <memory>

#include "ads/TQAdInfoService.h"

namespace gamehost {

// The last entry of the network `type` in the list, none when it holds none. The network adapters
// take their ad unit from it, which need not be the entry the container chose.
[[nodiscard]] std::shared_ptr<TQAdInfo> lastAdInfoOfType(const TQAdInfoService::Infos& infos, int64_t type);

}  // namespace gamehost
