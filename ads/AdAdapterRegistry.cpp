/*
 * Keeps one maker per adapter kind name and calls it anew on each request, so every make call
 * returns whatever that maker builds.
 */
#include "ads/AdAdapterRegistry.h"

#include "ads/TQAdAdapter.h"

namespace gamehost {

void AdAdapterRegistry::add(const std::string& name, Maker maker) { makers_[name] = std::move(maker); }

bool AdAdapterRegistry::has(const std::string& name) const { return makers_.contains(name); }

std::shared_ptr<TQAdAdapter> AdAdapterRegistry::make(const std::string& name) const {
  const auto found = makers_.find(name);
  // An unknown name yields a null adapter and calls no maker.
  return found == makers_.end() ? nullptr : found->second();
}

}  // namespace gamehost
