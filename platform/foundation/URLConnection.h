#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"

namespace platform {

// Loads URL requests over HTTP and HTTPS with libcurl: a GET with the platform's defaults (redirects
// followed, the system's CA certificates, no header field of our own). A transfer gives up when no
// data arrives for the idle time-out, when the whole exchange outlasts the total time-out (a server
// that drips a byte now and then is never idle) and when the body grows past the cap, so a server can
// hold a worker only so long and cannot fill the memory. Each failure, and every other way of getting
// no answer, is an error of kURLErrorDomain; an HTTP error status is an answer like any other, with
// its body.
//
// At exit, cancelTransfersInFlight ends whatever is still loading, so that no server holds the
// program's end.
//
// A connection is a small value; copies share nothing and may be used from any thread.
class URLConnection {
 public:
  static constexpr std::chrono::seconds kDefaultIdleTimeout{60};
  static constexpr std::size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;
  static constexpr std::chrono::seconds kDefaultTotalTimeout{60};

  explicit URLConnection(std::chrono::seconds idleTimeout = kDefaultIdleTimeout,
                         std::size_t maxBodyBytes = kDefaultMaxBodyBytes,
                         std::chrono::seconds totalTimeout = kDefaultTotalTimeout);

  // For the program's exit: every transfer of any connection that is loading now ends within about a
  // second. A synchronous one returns URLErrorCode::Cancelled; an asynchronous one runs no completion,
  // for the exit is no answer of the server's. Transfers started afterwards load as usual.
  static void cancelTransfersInFlight();

  // The most a body may hold.
  [[nodiscard]] std::size_t maxBodyBytes() const { return maxBodyBytes_; }
  // The same connection with another cap on the body.
  [[nodiscard]] URLConnection withMaxBodyBytes(std::size_t maxBodyBytes) const {
    return URLConnection(idleTimeout_, maxBodyBytes, totalTimeout_);
  }

  // Blocks the calling thread until the answer or the error.
  [[nodiscard]] Result<URLResponse> sendSynchronousRequest(const URLRequest& request) const;

  using Completion = std::function<void(Result<URLResponse>)>;
  // Loads on a worker of its own and runs `completion` as an operation of `queue`, which is kept
  // until then.
  void sendAsynchronousRequest(const URLRequest& request, std::shared_ptr<OperationQueue> queue,
                               Completion completion) const;

 private:
  std::chrono::seconds idleTimeout_;
  std::size_t maxBodyBytes_;
  std::chrono::seconds totalTimeout_;
};

}  // namespace platform
