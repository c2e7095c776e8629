#pragma once
#include <optional>

#include "platform/http/HttpRequest.h"

namespace platform {

// Whether the connection stays open after a response.
enum class Persistence { KeepAlive, Close };

// A status that the server answers by itself, with an empty body.
struct HttpServerAnswer {
  unsigned status = 0;
  Persistence persistence = Persistence::KeepAlive;
};

// The server's own rules for a well-formed request head, before any hook sees it.
class HttpRequestTriage {
 public:
  // The answer the server gives by itself (400, 405, 505 or, for a WebSocket upgrade, 404); none
  // when the request goes to the connection's response hook.
  [[nodiscard]] static std::optional<HttpServerAnswer> serverAnswer(const HttpRequest& request);

  // HTTP/1.1 keeps the connection unless "Connection" is "close", HTTP/1.0 closes it unless
  // "Connection" is "Keep-Alive"; any other version keeps it.
  [[nodiscard]] static Persistence persistence(const HttpRequest& request);

 private:
  [[nodiscard]] static bool hasAcceptableBody(const HttpRequest& request);
  [[nodiscard]] static bool isWebSocketUpgrade(const HttpRequest& request);
};

}  // namespace platform
