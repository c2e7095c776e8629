#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// A response as read off the wire.
struct HttpTestResponse {
  std::string statusLine;
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  [[nodiscard]] std::optional<std::string> header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
      if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(),
                                                  [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
        return value;
      }
    }
    return std::nullopt;
  }
};

// A blocking client over a raw socket, so that tests send exactly the bytes they mean (bad lines,
// pipelined requests, silence) and see exactly what comes back, including whether the server closed.
// Every read gives up after five seconds, so a faulty server fails a test instead of hanging it.
class HttpTestClient {
 public:
  HttpTestClient(const std::string& address, std::uint16_t port) {
    bool v6 = address.find(':') != std::string::npos;
    fd_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval timeout{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    int result = -1;
    if (v6) {
      sockaddr_in6 peer{};
      peer.sin6_family = AF_INET6;
      peer.sin6_port = htons(port);
      ::inet_pton(AF_INET6, address.c_str(), &peer.sin6_addr);
      result = ::connect(fd_, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    } else {
      sockaddr_in peer{};
      peer.sin_family = AF_INET;
      peer.sin_port = htons(port);
      ::inet_pton(AF_INET, address.c_str(), &peer.sin_addr);
      result = ::connect(fd_, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    }
    connected_ = result == 0;
  }
  ~HttpTestClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  HttpTestClient(const HttpTestClient&) = delete;
  HttpTestClient& operator=(const HttpTestClient&) = delete;

  [[nodiscard]] bool connected() const { return connected_; }

  // Sends all bytes; false when the connection is gone.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Reads one response; the body by "Content-Length" unless the request was a HEAD. None when the
  // connection closed or stalled first.
  std::optional<HttpTestResponse> readResponse(bool toHead = false) {
    auto headEnd = std::string::npos;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!fill()) return std::nullopt;
    }
    HttpTestResponse response;
    std::string_view head(buffer_.data(), headEnd);
    auto lineEnd = head.find("\r\n");
    response.statusLine = std::string(head.substr(0, lineEnd));
    if (response.statusLine.size() >= 12) response.status = std::stoi(response.statusLine.substr(9, 3));
    while (lineEnd != std::string_view::npos) {
      head.remove_prefix(lineEnd + 2);
      lineEnd = head.find("\r\n");
      std::string_view line = head.substr(0, lineEnd);
      auto colon = line.find(": ");
      if (colon != std::string_view::npos) response.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    buffer_.erase(0, headEnd + 4);
    std::size_t length = 0;
    if (!toHead) {
      if (auto value = response.header("Content-Length")) length = std::stoull(*value);
    }
    while (buffer_.size() < length) {
      if (!fill()) return std::nullopt;
    }
    response.body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return response;
  }

  // Whether the server closed the connection (end of stream or reset) within `wait`, with no bytes
  // sent in between.
  bool closedWithin(std::chrono::milliseconds wait) {
    if (!buffer_.empty()) return false;
    pollfd entry{fd_, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(wait.count())) <= 0) return false;
    char byte;
    ssize_t got = ::recv(fd_, &byte, 1, 0);
    if (got > 0) buffer_.push_back(byte);
    return got == 0 || (got < 0 && errno == ECONNRESET);
  }

  // Waits for `count` more bytes, which readResponse then reads as part of the stream; false when the
  // connection ended first.
  bool receive(std::size_t count) {
    const std::size_t wanted = buffer_.size() + count;
    while (buffer_.size() < wanted) {
      if (!fill(wanted - buffer_.size())) return false;
    }
    return true;
  }

  // Everything until the server closes.
  std::string readToEnd() {
    while (fill()) {
    }
    return std::exchange(buffer_, {});
  }

 private:
  bool fill(std::size_t most = 65536) {
    char chunk[65536];
    ssize_t got = ::recv(fd_, chunk, std::min(most, sizeof chunk), 0);
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
  std::string buffer_;
};

}  // namespace testing_support
