/*
 * Parses a Range header's value into checked byte ranges of a body of known length. The unit
 * before "=" must be "bytes" in any case. Each comma-separated item goes through parseItem, and
 * one bad item rejects the whole header. The ranges are then sorted by start and refused if any
 * two share a byte. A body of length 0 refuses every item.
 */
#include "ByteRanges.h"

#include <algorithm>

#include "platform/http/HttpText.h"

namespace platform {
namespace {

std::optional<ByteRange> parseItem(std::string_view item, std::uint64_t length) {
  item = trimBlanks(item);
  auto dash = item.find('-');
  // A lone number names one byte. For a body of 10 bytes, "5" gives 5-5, and "10" is refused.
  if (dash == std::string_view::npos) {
    auto at = decimalNumber(item);
    if (!at || *at >= length) return std::nullopt;
    return ByteRange{*at, *at};
  }
  std::string_view head = trimBlanks(item.substr(0, dash));
  std::string_view tail = trimBlanks(item.substr(dash + 1));
  if (head.empty()) {
    // A suffix of no bytes would name an empty range, which has no "first-last" form.
    auto count = decimalNumber(tail);
    if (!count || *count == 0 || *count > length) return std::nullopt;
    // For a body of 10 bytes, "-3" gives 7-9; a count over the length is refused rather than
    // clamped.
    return ByteRange{length - *count, length - 1};
  }
  auto first = decimalNumber(head);
  if (!first || *first >= length) return std::nullopt;
  // An open end runs to the last byte: "4-" of 10 bytes gives 4-9.
  if (tail.empty()) return ByteRange{*first, length - 1};
  auto last = decimalNumber(tail);
  if (!last || *last < *first || *last >= length) return std::nullopt;
  return ByteRange{*first, *last};
}

}  // namespace

std::optional<std::vector<ByteRange>> parseByteRanges(std::string_view header, std::uint64_t length) {
  auto equals = header.find('=');
  if (equals == std::string_view::npos || !equalsIgnoringCase(trimBlanks(header.substr(0, equals)), "bytes")) {
    return std::nullopt;
  }
  std::string_view items = header.substr(equals + 1);
  std::vector<ByteRange> ranges;
  while (true) {
    auto comma = items.find(',');
    // With no comma, substr takes the rest of the items, and that is the last item.
    auto range = parseItem(items.substr(0, comma), length);
    if (!range) return std::nullopt;
    ranges.push_back(*range);
    if (comma == std::string_view::npos) break;
    items.remove_prefix(comma + 1);
  }
  std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    // Adjacent ranges such as 0-4,5-9 pass, while "0-4,4-6" is refused because 4 <= 4.
    if (ranges[i].first <= ranges[i - 1].last) return std::nullopt;
  }
  return ranges;
}

}  // namespace platform
