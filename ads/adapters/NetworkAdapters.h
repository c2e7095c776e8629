#pragma once
#include <memory>

#include "ads/AdAdapterRegistry.h"
#include "ads/TQAdInfoService.h"

namespace gamehost {

// Registers the two ad networks' adapters under the names that banner containers look up
// ("AdmobAdapter", "BaiduAdAdapter"); each adapter made reads its ad unit from `infoService`.
// Start-up does this once, with the program's registry and the process's list.
void registerNetworkAdapters(AdAdapterRegistry& registry, const std::shared_ptr<TQAdInfoService>& infoService);

}  // namespace gamehost
