#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One request's head as it stood on the wire: the request line's three parts and the header fields in
// their order, names as sent.
struct HttpRequest {
  std::string method;
  std::string target;
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;

  // The named field's value, the name compared ignoring case; a repeated field reads as its values
  // joined with ", ", as a list field would.
  [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
};

}  // namespace platform
