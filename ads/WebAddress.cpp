/*
 * Screens addresses from the maker's server before the host opens or fetches them.
 */
#include "ads/WebAddress.h"

#include "platform/foundation/Log.h"

namespace gamehost {

std::optional<platform::URL> webAddress(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto url = platform::URL::fromString(*text);
  // An unparsable text and a parsed address of any other scheme both fall through to the log.
  if (url && (url->scheme() == "http" || url->scheme() == "https")) return url;
  platform::log("Refused address from the maker's server: " + *text);
  return std::nullopt;
}

}  // namespace gamehost
