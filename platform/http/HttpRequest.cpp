/*
 * Looks up a header by scanning every field in order and joining the values of each name that
 * matches with ", ", so "Accept: a" then "accept: b" reads "a, b".
 */
#include "HttpRequest.h"

#include "platform/http/HttpText.h"

namespace platform {

std::optional<std::string> HttpRequest::header(std::string_view name) const {
  std::optional<std::string> value;
  for (const auto& [fieldName, fieldValue] : headers) {
    if (!equalsIgnoringCase(fieldName, name)) continue;
    if (value) {
      value->append(", ").append(fieldValue);
    } else {
      value = fieldValue;
    }
  }
  return value;
}

}  // namespace platform
