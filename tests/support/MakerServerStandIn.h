#pragma once
#include <openssl/evp.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/CannedHttpServer.h"

namespace testing_support {

// A stand-in for the maker's server on 127.0.0.1, for tests and for running the demo by hand. It
// answers the three requests of the ad mediation from small fixtures:
//
//   /fanyi.php?&bid=…&op=ad&sign=…               the ad configuration (op "ad")
//   /fanyi.php?&bid=…&op=myAd&sign=…             the house ads (op "myAd")
//   /pelumar/op.php?op=getRecommendApp&bid=…     the recommended application, unsigned
//
// A signed request whose "sign" is not the MD5 of its values (in key order, each followed by the
// signing key) is refused with 403. Every request is logged, and kept in order. Each operation can be
// made to answer with a fault instead of its fixture. It also serves as the HTTP proxy of a program
// whose server address is fixed in its build: a request through a proxy names the whole address.
class MakerServerStandIn {
 public:
  static constexpr const char* kConfiguration = "ad";
  static constexpr const char* kHouseAds = "myAd";
  static constexpr const char* kRecommendApp = "getRecommendApp";

  enum class Fault {
    None,
    HttpError,         // 500 with an HTML page
    BadJson,           // 200 with a body that is not JSON
    EmptyBody,         // 200 with nothing
    HugeBody,          // 200 with `hugeBodyBytes` of JSON-looking text
    SlowBody,          // 200 whose body comes a byte at a time, `slowPause` apart
    ClosedConnection,  // the connection closes without a word
    Silent,            // the connection stays open without a word until the server goes
    Drip,              // 200 whose body comes a byte every `dripPause`, never idle, for `holdFor` in all
  };

  struct Options {
    std::uint16_t port = 0;  // 0 takes any free port
    std::size_t hugeBodyBytes = 1 << 20;
    std::chrono::milliseconds slowPause{1000};
    std::chrono::milliseconds dripPause{500};
    std::chrono::seconds holdFor{120};
  };

  explicit MakerServerStandIn(std::string signKey) : MakerServerStandIn(std::move(signKey), Options{}) {}
  MakerServerStandIn(std::string signKey, Options options)
      : signKey_(std::move(signKey)), options_(options), server_(options.port) {
    server_.setResponder([this](const std::string& target) { return respond(target); });
  }

  // "http://127.0.0.1:PORT": the server base address to configure.
  [[nodiscard]] std::string baseAddress() const { return server_.url(""); }

  void setAnswer(const std::string& op, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[op] = std::move(body);
  }
  void setFault(const std::string& op, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[op] = fault;
  }
  // Whether requests are written to standard error as they come.
  void setEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
  }

  // Every request target, in arrival order.
  [[nodiscard]] std::vector<std::string> requests() const { return server_.requests(); }
  // Requests answered for the operation, refused ones not counted.
  [[nodiscard]] int answered(const std::string& op) const {
    std::lock_guard lock(mutex_);
    const auto found = answered_.find(op);
    return found == answered_.end() ? 0 : found->second;
  }
  [[nodiscard]] int refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
  }

  // The signature a request with these parameters (without "sign") must carry.
  [[nodiscard]] std::string signatureOf(const std::map<std::string, std::string>& parameters) const {
    std::string text;
    for (const auto& [key, value] : parameters) text += value + signKey_;  // keys are lower case: map order
    return md5(text);
  }

 private:
  using Parameters = std::map<std::string, std::string>;

  CannedReply respond(const std::string& requestTarget) {
    const std::string target = originForm(requestTarget);
    const auto question = target.find('?');
    const std::string path = target.substr(0, question);
    const Parameters parameters = query(question == std::string::npos ? "" : target.substr(question + 1));
    echo(target);
    const auto op = parameters.find("op");
    if (op == parameters.end()) return CannedReply::withStatus(404, "no such operation");
    if (path == "/fanyi.php" && (op->second == kConfiguration || op->second == kHouseAds)) {
      if (!isSigned(parameters)) return refuse();
      return answer(op->second);
    }
    if (path == "/pelumar/op.php" && op->second == kRecommendApp) return answer(op->second);
    return CannedReply::withStatus(404, "no such operation");
  }

  CannedReply answer(const std::string& op) {
    std::lock_guard lock(mutex_);
    ++answered_[op];
    switch (faults_[op]) {
      case Fault::None: return CannedReply::ok(answers_.contains(op) ? answers_[op] : fixture(op));
      case Fault::HttpError: return CannedReply::withStatus(500, "<html><body>Internal Server Error</body></html>");
      case Fault::BadJson: return CannedReply::ok("{\"result\":0,\"ad\":[");
      case Fault::EmptyBody: return CannedReply::ok("");
      case Fault::HugeBody: return CannedReply::ok("[\"" + std::string(options_.hugeBodyBytes, 'x') + "\"]");
      case Fault::SlowBody: return CannedReply::trickle({"{", "\"", "a", "\"", ":", "1", "}"}, options_.slowPause);
      case Fault::ClosedConnection: return CannedReply{};
      case Fault::Silent: return CannedReply{{}, true};
      case Fault::Drip: return drip();
    }
    return CannedReply{};
  }

  // JSON-looking text padded with spaces, one byte a piece, so it lasts `holdFor`.
  [[nodiscard]] CannedReply drip() const {
    const auto pieces = static_cast<std::size_t>(options_.holdFor / options_.dripPause) + 1;
    const std::string body = "{" + std::string(pieces > 2 ? pieces - 2 : 0, ' ') + "}";
    std::vector<std::string> bytes;
    for (const char c : body) bytes.emplace_back(1, c);
    return CannedReply::trickle(bytes, options_.dripPause);
  }

  // "http://host:port/path?query" as a proxy receives it becomes "/path?query"; a path stays.
  static std::string originForm(const std::string& target) {
    constexpr std::string_view kScheme = "http://";
    if (target.compare(0, kScheme.size(), kScheme) != 0) return target;
    const auto path = target.find('/', kScheme.size());
    return path == std::string::npos ? "/" : target.substr(path);
  }

  CannedReply refuse() {
    std::lock_guard lock(mutex_);
    ++refused_;
    return CannedReply::withStatus(403, "bad sign");
  }

  [[nodiscard]] bool isSigned(Parameters parameters) const {
    const auto sign = parameters.find("sign");
    if (sign == parameters.end()) return false;
    const std::string given = sign->second;
    parameters.erase(sign);
    return given == signatureOf(parameters);
  }

  [[nodiscard]] std::string fixture(const std::string& op) const {
    if (op == kConfiguration) {
      return R"({"result":0,"ad":[{"type":1,"appKey":"","pid":"ca-app-pub-0000000000000000/0000000000",)"
             R"("zIndex":2,"percent":50,"limit":20},{"type":2,"appKey":"standin1","pid":"2000001","zIndex":1,)"
             R"("percent":50,"limit":0}]})";
    }
    if (op == kHouseAds) {
      return R"({"result":0,"myAd":[{"id":1,"imageURL":")" + baseAddress() +
             R"(/house/1.png","url":"https://example.com/house/1"},{"id":"2","imageURL":")" + baseAddress() +
             R"(/house/2.png","url":"https://example.com/house/2"}]})";
    }
    return R"({"app":{"id":7,"appName":"Stand-in Puzzle","appIcon":"","appDesc":"Another game of ours.",)"
           R"("url":"https://example.com/apps/7"}})";
  }

  void echo(const std::string& target) const {
    std::lock_guard lock(mutex_);
    if (echo_) std::clog << "maker stand-in: GET " << target << std::endl;
  }

  // "&a=1&b=2" (or without the leading "&"); nothing is percent-decoded, as nothing is encoded.
  static Parameters query(const std::string& text) {
    Parameters parameters;
    std::size_t start = 0;
    while (start <= text.size()) {
      const auto end = std::min(text.find('&', start), text.size());
      const std::string pair = text.substr(start, end - start);
      const auto equals = pair.find('=');
      if (!pair.empty() && equals != std::string::npos) parameters[pair.substr(0, equals)] = pair.substr(equals + 1);
      start = end + 1;
    }
    return parameters;
  }

  // Upper-case hexadecimal, as the signer writes it.
  static std::string md5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
      std::snprintf(byte, sizeof byte, "%02X", digest[i]);
      hex += byte;
    }
    return hex;
  }

  std::string signKey_;
  Options options_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int> answered_;
  int refused_ = 0;
  bool echo_ = false;
  CannedHttpServer server_;
};

}  // namespace testing_support
