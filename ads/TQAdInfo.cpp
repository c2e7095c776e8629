#include "ads/TQAdInfo.h"

#include <cmath>
#include <limits>

#include "Deployment.h"
#include "ads/AdAdapterRegistry.h"
#include "core/TextNumbers.h"

namespace gamehost {

namespace {

// A JSON null, array or object reads as 0, as a missing key does.
int64_t integerValue(const nlohmann::json* value) {
  if (!value) return 0;
  if (value->is_string()) return text_numbers::integerValue(value->get_ref<const std::string&>());
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  if (value->is_number_unsigned()) {
    const auto number = value->get<uint64_t>();
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return static_cast<int64_t>(number > kMax ? kMax : number);
  }
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) {
    const double number = std::trunc(value->get<double>());
    if (std::isnan(number)) return 0;
    if (number >= 0x1p63) return std::numeric_limits<int64_t>::max();
    if (number < -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(number);
  }
  return 0;
}

double doubleValue(const nlohmann::json* value) {
  if (!value) return 0.0;
  if (value->is_string()) return text_numbers::doubleValue(value->get_ref<const std::string&>());
  if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
  if (value->is_number()) return value->get<double>();
  return 0.0;
}

// Texts are kept as they are; anything else reads as none, since every reader expects text.
std::optional<std::string> textValue(const nlohmann::json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<TQAdInfo> TQAdInfo::initWithRemoteDictionary(const nlohmann::json& element) {
  auto info = std::make_shared<TQAdInfo>(Made{});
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
  info->type_ = kNetworkA;
  info->appKey_ = "";
  info->pid_ = deployment::kAdUnitId;
  info->zIndex_ = 0;
  info->percent_ = 1.0;
  info->limit_ = 100;
  return info;
}

std::optional<std::string> TQAdInfo::adapterNameForType(int64_t type) {
  if (type == kNetworkA) return std::string(AdAdapterRegistry::kNetworkAAdapter);
  if (type == kNetworkB) return std::string(AdAdapterRegistry::kNetworkBAdapter);
  return std::nullopt;
}

bool TQAdInfo::hasAdapter(const AdAdapterRegistry& adapters) const {
  const auto name = adapterNameForType(type_);
  return name && adapters.has(*name);
}

}  // namespace gamehost
