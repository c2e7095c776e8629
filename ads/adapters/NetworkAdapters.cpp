/*
 * Registers one maker per network; each call of a maker builds a new adapter sharing the same
 * captured info service.
 */
#include "ads/adapters/NetworkAdapters.h"

#include "ads/adapters/AdmobAdapter.h"
#include "ads/adapters/BaiduAdAdapter.h"

namespace gamehost {

void registerNetworkAdapters(AdAdapterRegistry& registry, const std::shared_ptr<TQAdInfoService>& infoService) {
  registry.add(AdAdapterRegistry::kNetworkAAdapter,
               [infoService] { return std::make_shared<AdmobAdapter>(infoService); });
  registry.add(AdAdapterRegistry::kNetworkBAdapter,
               [infoService] { return std::make_shared<BaiduAdAdapter>(infoService); });
}

}  // namespace gamehost
