/*
 * Accepts a name only when its characters equal one of the five constants, then builds the
 * function through the private constructor.
 */
#include "platform/ui/MediaTimingFunction.h"

#include <algorithm>
#include <array>

namespace platform {

std::optional<MediaTimingFunction> MediaTimingFunction::functionWithName(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kNames = {kDefault, kLinear, kEaseIn, kEaseOut, kEaseInEaseOut};
  if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) return std::nullopt;
  return MediaTimingFunction(std::string(name));
}

}  // namespace platform
