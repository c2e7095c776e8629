#pragma once
#include <cstddef>
#include <string_view>

#include "platform/http/HttpRequest.h"

namespace platform {

// Reads a request head line by line, as the connection receives it. A line ends with CR LF and may be
// at most kMaxLineLength bytes long with them; at most kMaxLines lines (the request line and the header
// lines) come before the blank line. Line-oriented on purpose: the connection times each line, and
// the server answers bodies and versions by its own table, not by a general parser's rules.
class HttpRequestParser {
 public:
  static constexpr std::size_t kMaxLineLength = 8190;
  static constexpr std::size_t kMaxLines = 100;

  enum class Status {
    NeedMore,      // every whole line was taken; the head goes on
    Complete,      // the blank line ended the head; takeRequest() answers it
    Malformed,     // a line cannot be parsed: the server answers 400
    LineTooLong,   // the connection closes without an answer
    TooManyLines,  // likewise
  };

  struct Step {
    Status status = Status::NeedMore;
    std::size_t consumed = 0;        // bytes taken from the front of the input
    std::size_t linesCompleted = 0;  // whole lines among them
  };

  // Takes whole lines from the front of `bytes`; stops at the end of the head or at the first fault.
  // Bytes of an unfinished line are left for the next call, which gets them again at its front.
  [[nodiscard]] Step parse(std::string_view bytes);

  // The request once Complete; the parser then starts afresh.
  [[nodiscard]] HttpRequest takeRequest();

 private:
  // A line without its CR LF; false when it cannot be parsed.
  bool acceptLine(std::string_view line);
  bool acceptRequestLine(std::string_view line);
  bool acceptHeaderLine(std::string_view line);

  HttpRequest request_;
  std::size_t lines_ = 0;
};

}  // namespace platform
