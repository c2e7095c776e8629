#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/http/HttpResponse.h"

namespace platform {

// The per-connection handler: the server makes one for every accepted connection and asks it, one
// request after the other on the server's connection strand, for the response to each GET or HEAD
// that the server does not answer by itself. It does no socket work: a request goes in, a response
// object comes out.
class HttpConnection {
 public:
  virtual ~HttpConnection() = default;

  // The per-request response hook: the request's method and its target as it stood in the request
  // line. None answers 404. The base answers none.
  virtual std::shared_ptr<HttpResponse> httpResponseForMethod(const std::string& method, const std::string& path);

  // The server's path mapping under the document root, directories not allowed.
  [[nodiscard]] std::optional<std::string> filePathForURI(std::string_view path) const;

  [[nodiscard]] const std::string& documentRoot() const { return documentRoot_; }
  // Set by the server before the first request.
  void setDocumentRoot(std::string root) { documentRoot_ = std::move(root); }

 private:
  std::string documentRoot_;
};

// Makes the handler for a new connection.
using HttpConnectionFactory = std::function<std::shared_ptr<HttpConnection>()>;

}  // namespace platform
