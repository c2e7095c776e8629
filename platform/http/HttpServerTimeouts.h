#pragma once
#include <chrono>

namespace platform {

// The server's time-outs: each request line and header line must arrive within `line` of the end of
// the one before (or of the connection's start, or of the previous response); the header block and
// the other texts around a body must be written within `write`; a body's bytes must keep going out,
// each write making progress within `bodyProgress`, so a client that stops reading lets its connection
// go (a paused media load comes back with a range request).
struct HttpServerTimeouts {
  std::chrono::milliseconds line{30000};
  std::chrono::milliseconds write{30000};
  std::chrono::milliseconds bodyProgress{60000};
};

}  // namespace platform
