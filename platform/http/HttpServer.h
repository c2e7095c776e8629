#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/http/HttpConnection.h"
#include "platform/http/HttpServerTimeouts.h"

namespace platform {

// The embedded HTTP/1.1 file server. It listens on the IPv4 and IPv6 wildcard addresses, accepts on
// its own strand and runs every connection on one shared serial connection strand, both on the
// server's own thread, never on the main thread. Each connection gets a handler from the connection
// factory; the handler maps requests to response objects and the server does the socket work. Once
// listening, the server publishes itself over DNS-SD (domain "local.", the set service type, the
// system's default name) when a service type is set. One peer address may have at most 256
// connections open; a new one beyond that is closed at once, so that no host on the network can take
// every descriptor.
//
// Configure, then start, from one thread; the server runs until it is destroyed.
class HttpServer {
 public:
  explicit HttpServer(HttpServerTimeouts timeouts = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The DNS-SD service type, for example "_http._tcp."; none set, nothing is published.
  void setType(std::string type);
  // The per-connection handler type, as a factory; without one every request that reaches a hook
  // answers 404.
  void setConnectionClass(HttpConnectionFactory factory);
  template <class Connection>
  void setConnectionClass() {
    setConnectionClass([] { return std::make_shared<Connection>(); });
  }
  void setDocumentRoot(const std::filesystem::path& root);
  // Unset, the system chooses a free port.
  void setPort(std::uint16_t port);

  // Binds, listens and starts serving; none on success, else why not. Publishing goes on by itself
  // and nothing waits for it; without an Avahi daemon it is logged once and the server serves all the
  // same.
  [[nodiscard]] std::optional<Error> start();

  // The port in use once started, 0 before.
  [[nodiscard]] std::uint16_t listeningPort() const;
  // The DNS-SD name the service is published under; none while it is not (yet) published.
  [[nodiscard]] std::optional<std::string> publishedName() const;

 private:
  struct State;
  static std::shared_ptr<HttpConnection> makeHandler(const HttpConnectionFactory& factory,
                                                     const std::string& documentRoot);
  std::unique_ptr<State> state_;
};

}  // namespace platform
