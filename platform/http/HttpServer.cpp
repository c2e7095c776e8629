#include "HttpServer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/http/DnsSdPublisher.h"
#include "platform/http/HttpPeerLimit.h"
#include "platform/http/HttpServerConnection.h"

namespace platform {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr const char* kErrorDomain = "platform.http";
// Tries for a system-chosen port that is free on both address families.
constexpr int kFreePortAttempts = 8;
constexpr auto kAcceptRetryPause = std::chrono::milliseconds(50);
// Open connections from one peer address: far more than a web view opens, and far fewer than the
// descriptors a program gets.
constexpr std::size_t kConnectionsPerPeer = 256;

Error listenError(const tcp::endpoint& endpoint, const error_code& error) {
  std::string where =
      endpoint.address().is_v6() ? "[" + endpoint.address().to_string() + "]" : endpoint.address().to_string();
  return Error{kErrorDomain, error.value(),
               "Cannot listen on " + where + ":" + std::to_string(endpoint.port()) + ": " + error.message()};
}

// Asio opens sockets without close-on-exec. Without it the web view's helper processes inherit the
// listening sockets and keep the port taken after the program ends.
void keepFromChildProcesses(int descriptor) { ::fcntl(descriptor, F_SETFD, FD_CLOEXEC); }

// Opens, binds and listens; the error of the first step that fails.
error_code listenOn(tcp::acceptor& acceptor, const tcp::endpoint& endpoint) {
  error_code error;
  acceptor.open(endpoint.protocol(), error);
  if (!error) keepFromChildProcesses(acceptor.native_handle());
  if (!error && endpoint.address().is_v6()) acceptor.set_option(asio::ip::v6_only(true), error);
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    error_code ignored;
    acceptor.close(ignored);
  }
  return error;
}

// A host without IPv6 serves IPv4 alone.
bool meansNoIPv6(const error_code& error) {
  return error == asio::error::address_family_not_supported || error == boost::system::errc::address_not_available;
}

}  // namespace

struct HttpServer::State {
  explicit State(HttpServerTimeouts timeouts)
      : timeouts(timeouts), acceptStrand(io.get_executor()), connectionStrand(io.get_executor()) {}

  std::optional<Error> listen();
  void accept(tcp::acceptor& acceptor);
  void run();

  HttpServerTimeouts timeouts;
  HttpPeerLimit peerLimit{kConnectionsPerPeer};  // on the connection strand
  std::string type;
  HttpConnectionFactory factory;
  std::string documentRoot;
  std::uint16_t port = 0;

  asio::io_context io{1};
  asio::strand<asio::io_context::executor_type> acceptStrand;
  asio::strand<asio::io_context::executor_type> connectionStrand;
  std::vector<tcp::acceptor> acceptors;
  std::uint16_t listeningPort = 0;
  std::thread thread;
  std::unique_ptr<DnsSdPublisher> publisher;
};

std::optional<Error> HttpServer::State::listen() {
  const int attempts = port == 0 ? kFreePortAttempts : 1;
  std::optional<Error> failure;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    acceptors.clear();
    acceptors.reserve(2);
    tcp::endpoint v4(asio::ip::address_v4::any(), port);
    auto& acceptor4 = acceptors.emplace_back(acceptStrand);
    if (auto error = listenOn(acceptor4, v4)) return listenError(v4, error);
    std::uint16_t chosen = acceptor4.local_endpoint().port();

    tcp::endpoint v6(asio::ip::address_v6::any(), chosen);
    auto& acceptor6 = acceptors.emplace_back(acceptStrand);
    auto error = listenOn(acceptor6, v6);
    if (error && meansNoIPv6(error)) {
      acceptors.pop_back();
    } else if (error) {
      // A system-chosen IPv4 port may be taken on IPv6; another one is tried.
      failure = listenError(v6, error);
      continue;
    }
    listeningPort = chosen;
    return std::nullopt;
  }
  acceptors.clear();
  return failure;
}

void HttpServer::State::accept(tcp::acceptor& acceptor) {
  acceptor.async_accept(
      connectionStrand,
      asio::bind_executor(acceptStrand, [this, &acceptor](const error_code& error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
          // Out of descriptors or memory: wait a little instead of spinning.
          auto pause = std::make_shared<asio::steady_timer>(acceptStrand, kAcceptRetryPause);
          pause->async_wait([this, &acceptor, pause](const error_code&) { accept(acceptor); });
          return;
        }
        keepFromChildProcesses(socket.native_handle());
        asio::post(connectionStrand, [this, socket = std::move(socket)]() mutable {
          error_code gone;
          const auto peer = socket.remote_endpoint(gone);
          auto pass = gone ? std::nullopt : peerLimit.admit(peer.address());
          if (!pass) return;  // the socket closes as it goes
          auto handler = makeHandler(factory, documentRoot);
          std::make_shared<HttpServerConnection>(std::move(socket), std::move(handler), timeouts, std::move(*pass))
              ->start();
        });
        accept(acceptor);
      }));
}

void HttpServer::State::run() {
  pthread_setname_np(pthread_self(), "http-server");
  // sendfile has no MSG_NOSIGNAL: a client gone mid-body would raise SIGPIPE and end the process.
  // Blocked on this thread, the signal stays pending and the call fails with EPIPE instead.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  while (true) {
    try {
      io.run();
      return;
    } catch (const std::exception& exception) {
      // One connection's failure must not stop the others being served.
      log(std::string("HTTP server: ") + exception.what());
    }
  }
}

HttpServer::HttpServer(HttpServerTimeouts timeouts) : state_(std::make_unique<State>(timeouts)) {}

HttpServer::~HttpServer() {
  state_->publisher.reset();
  state_->io.stop();
  if (state_->thread.joinable()) state_->thread.join();
}

void HttpServer::setType(std::string type) { state_->type = std::move(type); }

void HttpServer::setConnectionClass(HttpConnectionFactory factory) { state_->factory = std::move(factory); }

void HttpServer::setDocumentRoot(const std::filesystem::path& root) {
  std::error_code ignored;
  state_->documentRoot = std::filesystem::absolute(root, ignored).lexically_normal().string();
}

void HttpServer::setPort(std::uint16_t port) { state_->port = port; }

std::optional<Error> HttpServer::start() {
  if (state_->thread.joinable()) return Error{kErrorDomain, EALREADY, "The server is already running"};
  if (auto error = state_->listen()) return error;
  for (auto& acceptor : state_->acceptors) state_->accept(acceptor);
  state_->thread = std::thread([state = state_.get()] { state->run(); });
  if (!state_->type.empty()) {
    state_->publisher = std::make_unique<DnsSdPublisher>(state_->type, state_->listeningPort);
    state_->publisher->start();
  }
  return std::nullopt;
}

std::uint16_t HttpServer::listeningPort() const { return state_->listeningPort; }

std::optional<std::string> HttpServer::publishedName() const {
  return state_->publisher ? state_->publisher->publishedName() : std::nullopt;
}

std::shared_ptr<HttpConnection> HttpServer::makeHandler(const HttpConnectionFactory& factory,
                                                        const std::string& documentRoot) {
  std::shared_ptr<HttpConnection> handler = factory ? factory() : nullptr;
  if (!handler) handler = std::make_shared<HttpConnection>();
  handler->setDocumentRoot(documentRoot);
  return handler;
}

}  // namespace platform
