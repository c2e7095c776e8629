/*
 * Reads an integer, a double or a truth value from the start of a text, the way the header
 * describes. All three first skip leading white space and line breaks through one shared helper,
 * then read as far as their number goes and ignore whatever follows.
 */
#include "core/TextNumbers.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/UnicodeText.h"

namespace gamehost::text_numbers {

namespace {

// Walks whole code points with U8_NEXT, so multi-byte spaces such as U+3000 are skipped as well. A
// malformed sequence (c < 0) stops the walk and stays in the returned text.
std::string_view withoutLeadingSpace(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    int32_t next = i;
    UChar32 c;
    U8_NEXT(bytes, next, length, c);
    if (c < 0 || !unicode_text::isWhiteSpaceOrLineBreak(c)) break;
    i = next;
  }
  return text.substr(static_cast<size_t>(i));
}

}  // namespace

int64_t integerValue(std::string_view text) {
  const std::string_view rest = withoutLeadingSpace(text);
  size_t i = 0;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t magnitude = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    const auto digit = static_cast<uint64_t>(rest[i] - '0');
    // Once the value would pass kLimit it is pinned at kLimit + 1, which cannot overflow uint64_t
    // and marks a number that is too large. For example, "9223372036854775808" lands exactly on
    // kLimit + 1.
    magnitude = magnitude > kLimit / 10 ? kLimit + 1 : std::min(magnitude * 10 + digit, kLimit + 1);
  }
  // kLimit + 1 is the magnitude of the int64 minimum. So "-9223372036854775808", and anything
  // larger, gives that minimum, and the check comes before the negation so it never overflows.
  if (negative) return magnitude > kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  return static_cast<int64_t>(std::min(magnitude, kLimit));
}

double doubleValue(std::string_view text) {
  std::string_view rest = withoutLeadingSpace(text);
  // from_chars takes a minus sign but not a plus sign.
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  // Any error gives 0.0: no digits, and also a result out of range such as "1e999".
  return error == std::errc() ? value : 0.0;
}

bool boolValue(std::string_view text) {
  std::string_view rest = withoutLeadingSpace(text);
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
  while (!rest.empty() && rest.front() == '0') rest.remove_prefix(1);
  // "-0" and "000" end up empty here and read false, while "007" goes on with '7' and reads true.
  if (rest.empty()) return false;
  const char first = rest.front();
  return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

}  // namespace gamehost::text_numbers
