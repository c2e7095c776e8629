#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

// What the server sends for one path: raw bytes, in pieces with a pause between them (a slow peer),
// then either closes or holds the connection open without a word until the server goes (a peer that
// stalls).
struct CannedReply {
  std::vector<std::string> pieces;
  bool thenStall = false;
  std::chrono::milliseconds pause{0};

  // A complete response with a Content-Length.
  static CannedReply withStatus(int status, const std::string& body, const std::string& extraHeaders = "") {
    return {{"HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body}};
  }
  static CannedReply ok(const std::string& body) { return withStatus(200, body); }
  static CannedReply redirect(const std::string& location) {
    return withStatus(302, "", "Location: " + location + "\r\n");
  }
  // The header block, then silence.
  static CannedReply headersThenStall() { return {{"HTTP/1.1 200 Canned\r\nContent-Length: 100\r\n\r\n"}, true}; }
  // A 200 whose body comes one piece at a time.
  static CannedReply trickle(const std::vector<std::string>& body, std::chrono::milliseconds pause) {
    std::size_t length = 0;
    for (const auto& piece : body) length += piece.size();
    CannedReply reply{{"HTTP/1.1 200 Canned\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n"}};
    reply.pieces.insert(reply.pieces.end(), body.begin(), body.end());
    reply.pause = pause;
    return reply;
  }
};

// An HTTP/1.1 server on 127.0.0.1 with a canned reply per request path, else the responder's reply
// (404 without one), one thread per connection, one request per connection. Counts the requests for
// each path and keeps every request target in arrival order.
class CannedHttpServer {
 public:
  // Port 0 takes any free port.
  explicit CannedHttpServer(std::uint16_t port = 0) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptAll(); });
  }
  ~CannedHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
    acceptor_.join();
    ::close(listener_);
    for (auto& connection : connections_) connection.join();
  }
  CannedHttpServer(const CannedHttpServer&) = delete;
  CannedHttpServer& operator=(const CannedHttpServer&) = delete;

  // Answers every target without a canned reply of its own; runs on the connection's thread.
  using Responder = std::function<CannedReply(const std::string& target)>;
  void setResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
  }
  // Every request target so far (path and query), in arrival order.
  [[nodiscard]] std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  void set(const std::string& path, CannedReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] int hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
  }

 private:
  void acceptAll() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, client] { serve(client); });
    }
  }

  void serve(int client) {
    const CannedReply reply = replyFor(requestPath(client));
    for (std::size_t i = 0; i < reply.pieces.size(); ++i) {
      if (i > 0 && stopsWithin(reply.pause)) break;
      if (!sendAll(client, reply.pieces[i])) break;
    }
    if (reply.thenStall) {
      std::unique_lock lock(mutex_);
      stopped_.wait(lock, [this] { return stopping_; });
    }
    ::close(client);
  }

  // Waits out a pause between pieces; answers whether the server is going meanwhile, so a slow reply
  // never holds the server's end.
  bool stopsWithin(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    return stopped_.wait_for(lock, pause, [this] { return stopping_; });
  }

  static bool sendAll(int client, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // The path of the request line, once the whole head has arrived.
  static std::string requestPath(int client) {
    std::string head;
    char chunk[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) return {};
      head.append(chunk, static_cast<std::size_t>(got));
    }
    const auto start = head.find(' ') + 1;
    return head.substr(start, head.find(' ', start) - start);
  }

  CannedReply replyFor(const std::string& path) {
    Responder responder;
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
      requests_.push_back(path);
      const auto found = replies_.find(path);
      if (found != replies_.end()) return found->second;
      responder = responder_;
    }
    return responder ? responder(path) : CannedReply::withStatus(404, "no such path");
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, CannedReply> replies_;
  std::map<std::string, int> hits_;
  std::vector<std::string> requests_;
  Responder responder_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace testing_support
