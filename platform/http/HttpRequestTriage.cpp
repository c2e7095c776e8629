/*
 * Decides which requests the server answers itself. It checks, in order, the body framing, the
 * method, the version and a WebSocket upgrade, and the first check that fails fixes the status.
 * persistence reads the Connection header according to the version, and listHolds matches tokens
 * in comma-separated fields.
 */
#include "HttpRequestTriage.h"

#include <string_view>

#include "platform/http/HttpText.h"

namespace platform {
namespace {

bool isBodyMethod(std::string_view method) { return method == "POST" || method == "PUT"; }

// Whether a comma-separated list field holds the token, case ignored.
bool listHolds(std::string_view list, std::string_view token) {
  while (!list.empty()) {
    auto comma = list.find(',');
    // Elements are compared one by one, so the token counts anywhere in the list and not only as
    // the whole field.
    if (equalsIgnoringCase(trimBlanks(list.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

std::optional<HttpServerAnswer> HttpRequestTriage::serverAnswer(const HttpRequest& request) {
  // Body framing is checked first: a POST with a Content-Length goes on to get 405, while one with
  // no framing at all gets 400.
  if (!hasAcceptableBody(request)) return HttpServerAnswer{400, Persistence::Close};
  // Methods other than GET and HEAD close the connection, since any body they carry is left
  // unread.
  if (request.method != "GET" && request.method != "HEAD") return HttpServerAnswer{405, Persistence::Close};
  if (request.version != "HTTP/1.0" && request.version != "HTTP/1.1") {
    return HttpServerAnswer{505, Persistence::KeepAlive};
  }
  // The upgrade is refused with 404, but the connection follows the request's own persistence.
  if (isWebSocketUpgrade(request)) return HttpServerAnswer{404, persistence(request)};
  return std::nullopt;
}

Persistence HttpRequestTriage::persistence(const HttpRequest& request) {
  auto connection = request.header("Connection");
  if (request.version == "HTTP/1.1") {
    return connection && equalsIgnoringCase(*connection, "close") ? Persistence::Close : Persistence::KeepAlive;
  }
  if (request.version == "HTTP/1.0") {
    return connection && equalsIgnoringCase(*connection, "Keep-Alive") ? Persistence::KeepAlive : Persistence::Close;
  }
  return Persistence::KeepAlive;
}

bool HttpRequestTriage::hasAcceptableBody(const HttpRequest& request) {
  auto length = request.header("Content-Length");
  if (isBodyMethod(request.method)) {
    auto coding = request.header("Transfer-Encoding");
    // POST and PUT need some framing: a Content-Length of any value, or a Transfer-Encoding that
    // lists chunked.
    return length || (coding && listHolds(*coding, "chunked"));
  }
  // A transfer coding means a body, whatever its value; left unread it would be taken for the next
  // request.
  if (request.header("Transfer-Encoding")) return false;
  if (!length) return true;
  // Other methods may give only an explicit zero length: "0" passes, while "5" or a value
  // decimalNumber cannot read gets 400.
  auto value = decimalNumber(*length);
  return value && *value == 0;
}

bool HttpRequestTriage::isWebSocketUpgrade(const HttpRequest& request) {
  auto upgrade = request.header("Upgrade");
  auto connection = request.header("Connection");
  return upgrade && connection && listHolds(*upgrade, "websocket") && listHolds(*connection, "Upgrade");
}

}  // namespace platform
