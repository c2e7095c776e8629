#include "platform/foundation/URLConnection.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace platform {
namespace {

// libcurl 7.88 follows redirects without end by default; later versions stop at this many.
constexpr long kMaxRedirects = 30;
constexpr const char* kProtocols = "http,https";

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

CURLcode initialiseCurlOnce() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return result;
}

// Transfers are numbered as they start; every one numbered below the mark has been cancelled.
std::atomic<std::uint64_t> transfersStarted{0};
std::atomic<std::uint64_t> cancelledBelow{0};

// libcurl asks about once a second, also while nothing arrives; any answer but 0 ends the transfer.
int stopWhenCancelled(void* number, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return *static_cast<const std::uint64_t*>(number) < cancelledBelow.load() ? 1 : 0;
}

// The body as it arrives, refused once it would pass the cap.
struct BodySink {
  std::size_t cap;
  std::string bytes;
  bool overflowed = false;

  static std::size_t write(char* data, std::size_t, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    if (count > sink->cap - sink->bytes.size()) {
      sink->overflowed = true;
      return 0;  // anything but `count` stops the transfer
    }
    sink->bytes.append(data, count);
    return count;
  }
};

URLErrorCode codeFor(CURLcode code) {
  switch (code) {
    case CURLE_URL_MALFORMAT:
      return URLErrorCode::BadURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return URLErrorCode::UnsupportedURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return URLErrorCode::CannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return URLErrorCode::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return URLErrorCode::TimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return URLErrorCode::ConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
      return URLErrorCode::TooManyRedirects;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return URLErrorCode::SecureConnectionFailed;
    case CURLE_FILESIZE_EXCEEDED:
      return URLErrorCode::BodyTooLarge;
    case CURLE_ABORTED_BY_CALLBACK:
      return URLErrorCode::Cancelled;
    default:
      return URLErrorCode::Unknown;
  }
}

Error urlError(URLErrorCode code, const std::string& address, const std::string& reason) {
  return Error{kURLErrorDomain, static_cast<long>(code), "Cannot load " + address + ": " + reason};
}

Error transferError(CURLcode code, const BodySink& sink, const std::string& address, const char* detail) {
  if (sink.overflowed) {
    return urlError(URLErrorCode::BodyTooLarge, address,
                    "the body is larger than " + std::to_string(sink.cap) + " bytes");
  }
  std::string reason = curl_easy_strerror(code);
  if (detail[0] != '\0') reason += std::string(" (") + detail + ")";
  return urlError(codeFor(code), address, reason);
}

bool wasCancelled(const Result<URLResponse>& result) {
  return !result && result.error().code == static_cast<long>(URLErrorCode::Cancelled);
}

struct Limits {
  long idleSeconds;
  long totalSeconds;
};

void configure(CURL* handle, const std::string& address, Limits limits, BodySink& sink, char* errorBuffer,
               std::uint64_t& number) {
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Signals for time-outs are not safe with several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Idle: less than one byte a second for the whole time-out ends the transfer. Total: a server that
  // keeps just above that pace ends it too.
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.idleSeconds);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.idleSeconds);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, limits.totalSeconds);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &stopWhenCancelled);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &number);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  // A declared length over the cap fails before the body; an undeclared one is counted as it comes.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &BodySink::write);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
}

}  // namespace

URLConnection::URLConnection(std::chrono::seconds idleTimeout, std::size_t maxBodyBytes,
                             std::chrono::seconds totalTimeout)
    : idleTimeout_(idleTimeout), maxBodyBytes_(maxBodyBytes), totalTimeout_(totalTimeout) {
  // On the maker's thread, normally the main one: a first transfer on a worker would set libcurl and
  // its TLS library up there, racing their teardown when the program exits meanwhile.
  (void)initialiseCurlOnce();
}

Result<URLResponse> URLConnection::sendSynchronousRequest(const URLRequest& request) const {
  if (!request.url) return urlError(URLErrorCode::BadURL, "a request", "it has no address");
  const std::string& address = request.url->absoluteString();
  if (const CURLcode init = initialiseCurlOnce(); init != CURLE_OK) {
    return urlError(URLErrorCode::Unknown, address, curl_easy_strerror(init));
  }
  EasyHandle handle(curl_easy_init());
  if (!handle) return urlError(URLErrorCode::Unknown, address, "libcurl could not make a transfer");

  BodySink sink{maxBodyBytes_, {}};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::uint64_t number = transfersStarted.fetch_add(1);
  configure(handle.get(), address, {static_cast<long>(idleTimeout_.count()), static_cast<long>(totalTimeout_.count())},
            sink, errorBuffer, number);
  if (const CURLcode code = curl_easy_perform(handle.get()); code != CURLE_OK) {
    return transferError(code, sink, address, errorBuffer);
  }
  URLResponse response;
  curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &response.statusCode);
  response.body = std::move(sink.bytes);
  return response;
}

void URLConnection::sendAsynchronousRequest(const URLRequest& request, std::shared_ptr<OperationQueue> queue,
                                            Completion completion) const {
  // The loader's worker outlives the object until its one operation has run.
  OperationQueue loader;
  loader.addOperation([connection = *this, request, queue = std::move(queue), completion = std::move(completion)] {
    auto result = connection.sendSynchronousRequest(request);
    if (wasCancelled(result)) return;
    queue->addOperation([completion, result = std::move(result)]() mutable { completion(std::move(result)); });
  });
}

void URLConnection::cancelTransfersInFlight() { cancelledBelow.store(transfersStarted.load()); }

}  // namespace platform
