#pragma once
#include <optional>

#include "URL.h"

namespace platform {

// A request for an address; one made from no URL has none and loads nothing.
struct URLRequest {
  std::optional<URL> url;

  [[nodiscard]] static URLRequest requestWithURL(std::optional<URL> url) { return {std::move(url)}; }
};

}  // namespace platform
