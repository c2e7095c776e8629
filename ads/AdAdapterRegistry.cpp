#include "ads/AdAdapterRegistry.h"

#include "ads/AdServices.h"
#include "ads/TQAdAdapter.h"
#include "ads/TQMyAdAdapter.h"

namespace gamehost {

const std::shared_ptr<AdAdapterRegistry>& AdAdapterRegistry::standard() {
  // Never destroyed: containers of the running program may look a kind up during exit.
  static auto* registry = [] {
    auto made = std::make_shared<AdAdapterRegistry>();
    made->add(kHouseAdapter, [] {
      const auto services = AdServices::standard();
      return std::make_shared<TQMyAdAdapter>(services.keychain, services.makerServer);
    });
    return new std::shared_ptr<AdAdapterRegistry>(std::move(made));
  }();
  return *registry;
}

void AdAdapterRegistry::add(const std::string& name, Maker maker) { makers_[name] = std::move(maker); }

bool AdAdapterRegistry::has(const std::string& name) const { return makers_.contains(name); }

std::shared_ptr<TQAdAdapter> AdAdapterRegistry::make(const std::string& name) const {
  const auto found = makers_.find(name);
  return found == makers_.end() ? nullptr : found->second();
}

}  // namespace gamehost
