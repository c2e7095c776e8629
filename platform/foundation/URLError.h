#pragma once

namespace platform {

// Why a URL request got no answer. Its errors carry this domain and one of these codes; an answer
// with an HTTP error status is an answer, not one of these.
inline constexpr const char* kURLErrorDomain = "platform.url";

enum class URLErrorCode : long {
  Unknown = 1,
  BadURL,          // no address, or one the transfer cannot parse
  UnsupportedURL,  // a scheme other than http and https
  CannotFindHost,
  CannotConnect,
  TimedOut,  // no data for the whole idle time-out, or the whole exchange over the total time-out
  ConnectionLost,
  TooManyRedirects,
  SecureConnectionFailed,  // TLS handshake or certificate check
  BodyTooLarge,            // the body passed the connection's cap
  Cancelled,               // ended by URLConnection::cancelTransfersInFlight
};

}  // namespace platform
