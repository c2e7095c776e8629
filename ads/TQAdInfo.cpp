/*
 * Builds ad network entries from configuration elements or the built-in default, and maps an
 * entry's type to the registry's adapter kind that can show it.
 */
#include "ads/TQAdInfo.h"

#include "Deployment.h"
#include "ads/AdAdapterRegistry.h"
#include "ads/JsonValues.h"

namespace gamehost {

using json_values::doubleValue;
using json_values::integerValue;
using json_values::member;
using json_values::textValue;

std::shared_ptr<TQAdInfo> TQAdInfo::initWithRemoteDictionary(const nlohmann::json& element) {
  auto info = std::make_shared<TQAdInfo>(Made{});
  // A non-object element returns the record with its member defaults, including type 0, which maps
  // to no adapter.
  if (!element.is_object()) return info;
  info->type_ = integerValue(member(element, "type"));
  info->appKey_ = textValue(member(element, "appKey"));
  info->pid_ = textValue(member(element, "pid"));
  info->zIndex_ = integerValue(member(element, "zIndex"));
  info->percent_ = doubleValue(member(element, "percent"));
  info->limit_ = integerValue(member(element, "limit"));
  return info;
}

std::shared_ptr<TQAdInfo> TQAdInfo::initWithDefault() {
  auto info = std::make_shared<TQAdInfo>(Made{});
  // The default entry has the type of network A and the deployment's ad unit as its pid.
  info->type_ = kNetworkA;
  info->appKey_ = "";
  info->pid_ = deployment::kAdUnitId;
  info->zIndex_ = 0;
  info->percent_ = 1.0;
  info->limit_ = 100;
  return info;
}

// Only types 1 and 2 map to a kind; for example, type 0 or 3 gives none, so hasAdapter returns
// false.
std::optional<std::string> TQAdInfo::adapterNameForType(int64_t type) {
  if (type == kNetworkA) return std::string(AdAdapterRegistry::kNetworkAAdapter);
  if (type == kNetworkB) return std::string(AdAdapterRegistry::kNetworkBAdapter);
  return std::nullopt;
}

bool TQAdInfo::hasAdapter(const AdAdapterRegistry& adapters) const {
  const auto name = adapterNameForType(type_);
  // False both for a type with no kind and for a kind that the registry lacks.
  return name && adapters.has(*name);
}

}  // namespace gamehost
