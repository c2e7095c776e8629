#pragma once
#include <optional>
#include <string>

#include "platform/foundation/URL.h"

namespace gamehost {

// The address of a text from the maker's server that the host may open or fetch: only http and https.
// Anything else (file:, a custom scheme, a bare path) is logged with the refused text and gives none,
// as does no text.
[[nodiscard]] std::optional<platform::URL> webAddress(const std::optional<std::string>& text);

}  // namespace gamehost
