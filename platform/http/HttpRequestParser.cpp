/*
 * Parses a request head line by line. parse cuts CR LF lines from the input, counts them in
 * lines_, and hands each one to acceptRequestLine or acceptHeaderLine, which fill request_. The
 * first line is the request line and later lines are header fields. A blank line after at least
 * one line completes the head. takeRequest hands out the filled request and resets the count, so
 * the same parser reads the next request on the connection.
 */
#include "HttpRequestParser.h"

#include <algorithm>
#include <utility>

#include "platform/http/HttpText.h"

namespace platform {
namespace {

// Visible characters and obs-text: what a request target may hold on the wire.
bool isTargetChar(unsigned char c) { return c > 0x20 && c != 0x7f; }

// Field content: visible characters, obs-text, space and horizontal tab.
bool isFieldValueChar(unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7f); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "HTTP/" DIGIT+ "." DIGIT+; the name is case-sensitive.
bool isVersion(std::string_view text) {
  constexpr std::string_view kPrefix = "HTTP/";
  if (!text.starts_with(kPrefix)) return false;
  text.remove_prefix(kPrefix.size());
  auto dot = text.find('.');
  // Both sides of the dot need a digit: "HTTP/1." and "HTTP/.1" are refused, while "HTTP/11.0"
  // passes.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return false;
  return std::all_of(text.begin(), text.begin() + dot, isDigit) &&
         std::all_of(text.begin() + dot + 1, text.end(), isDigit);
}

}  // namespace

HttpRequestParser::Step HttpRequestParser::parse(std::string_view bytes) {
  Step step;
  while (true) {
    std::string_view rest = bytes.substr(step.consumed);
    // Only the next kMaxLineLength bytes are searched, so a line with no LF among them is too long
    // however much more data has arrived.
    std::string_view window = rest.substr(0, kMaxLineLength);
    auto lf = window.find('\n');
    if (lf == std::string_view::npos) {
      // A full window without an LF (8190 bytes) is LineTooLong; a shorter one may still be ended
      // by bytes yet to come.
      step.status = window.size() >= kMaxLineLength ? Status::LineTooLong : Status::NeedMore;
      return step;
    }
    step.consumed += lf + 1;
    ++step.linesCompleted;
    // The LF must follow a CR. A bare LF, or an LF at the line's start, is Malformed, with the
    // line already counted as consumed.
    if (lf == 0 || window[lf - 1] != '\r') {
      step.status = Status::Malformed;
      return step;
    }
    std::string_view line = window.substr(0, lf - 1);
    // A blank line before the request line does not end the head; it goes on to acceptRequestLine
    // and is Malformed there.
    if (line.empty() && lines_ > 0) {
      step.status = Status::Complete;
      return step;
    }
    // The limit counts the request line and the fields but not the closing blank line, so the
    // 101st such line fails.
    if (++lines_ > kMaxLines) {
      step.status = Status::TooManyLines;
      return step;
    }
    if (!acceptLine(line)) {
      step.status = Status::Malformed;
      return step;
    }
  }
}

HttpRequest HttpRequestParser::takeRequest() {
  lines_ = 0;
  return std::exchange(request_, {});
}

bool HttpRequestParser::acceptLine(std::string_view line) {
  // lines_ has already been raised for this line, so 1 means the request line.
  return lines_ == 1 ? acceptRequestLine(line) : acceptHeaderLine(line);
}

bool HttpRequestParser::acceptRequestLine(std::string_view line) {
  auto firstSpace = line.find(' ');
  if (firstSpace == std::string_view::npos) return false;
  auto secondSpace = line.find(' ', firstSpace + 1);
  // The line is split at its first two spaces; any further space stays in the version and fails
  // isVersion.
  if (secondSpace == std::string_view::npos) return false;
  std::string_view method = line.substr(0, firstSpace);
  std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  std::string_view version = line.substr(secondSpace + 1);
  if (!isToken(method) || target.empty() || !isVersion(version)) return false;
  if (!std::all_of(target.begin(), target.end(), [](char c) { return isTargetChar(static_cast<unsigned char>(c)); })) {
    return false;
  }
  request_.method = method;
  request_.target = target;
  request_.version = version;
  return true;
}

bool HttpRequestParser::acceptHeaderLine(std::string_view line) {
  // A line that starts with a blank would continue the previous field (obsolete folding): refused.
  auto colon = line.find(':');
  // The name is everything before the first colon, so a colon inside the value stays in the value.
  if (colon == std::string_view::npos) return false;
  std::string_view name = line.substr(0, colon);
  std::string_view value = line.substr(colon + 1);
  if (!isToken(name)) return false;
  if (!std::all_of(value.begin(), value.end(),
                   [](char c) { return isFieldValueChar(static_cast<unsigned char>(c)); })) {
    return false;
  }
  // Fields are kept in arrival order, repeats included, which lets HttpRequest::header join them.
  request_.headers.emplace_back(name, trimBlanks(value));
  return true;
}

}  // namespace platform
