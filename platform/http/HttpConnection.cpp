/*
 * Gives the base HttpConnection no response for any method and maps request paths to files under
 * documentRoot_ through HttpPathMapping.
 */
#include "HttpConnection.h"

#include "platform/http/HttpPathMapping.h"

namespace platform {

std::shared_ptr<HttpResponse> HttpConnection::httpResponseForMethod(const std::string&, const std::string&) {
  return nullptr;
}

std::optional<std::string> HttpConnection::filePathForURI(std::string_view path) const {
  return HttpPathMapping::filePath(documentRoot_, path);
}

}  // namespace platform
