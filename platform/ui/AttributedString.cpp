/*
 * Keeps attributed text as a list of runs whose lengths, in UTF-16 units, add up to the text's
 * length. Each edit checks its range, splits runs so that the range starts and ends on run
 * boundaries, changes the runs in between and then merges equal neighbours, so the run list stays
 * in its single canonical form. ICU's U8_NEXT decodes the UTF-8 bytes, both to count the length in
 * UTF-16 units and to turn a unit index back into a byte offset.
 */
#include "platform/ui/AttributedString.h"

#include <unicode/utf8.h>

#include <string>

#include "platform/foundation/SystemException.h"

namespace platform {

namespace {

// Walks the UTF-8 text a character at a time; a malformed sequence counts as one replacement character.
template <typename Visit>
void forEachCharacter(const std::string& text, Visit visit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto size = static_cast<int32_t>(text.size());
  int32_t offset = 0;
  while (offset < size) {
    const int32_t start = offset;
    UChar32 character = 0;
    U8_NEXT(bytes, offset, size, character);
    // A code point at or above U+10000 needs a surrogate pair, so a four-byte emoji adds 2 while a
    // three-byte character adds 1; a malformed sequence yields a negative value and adds 1.
    const uint64_t units = character >= 0x10000 ? 2 : 1;
    // A visitor that returns false stops the walk early.
    if (!visit(static_cast<size_t>(start), units)) return;
  }
}

uint64_t utf16Length(const std::string& text) {
  uint64_t length = 0;
  forEachCharacter(text, [&length](size_t, uint64_t units) {
    length += units;
    return true;
  });
  return length;
}

[[noreturn]] void raiseRange(const std::string& reason) { throw SystemException("NSRangeException", reason); }

}  // namespace

AttributedString::AttributedString(std::string text, const Attributes& attributes)
    : text_(std::move(text)), length_(utf16Length(text_)) {
  // Empty text has no runs, so any attributesAtIndex call on it raises.
  if (length_ > 0) runs_.push_back({length_, attributes});
}

void AttributedString::checkRange(Range range) const {
  // Comparing the length against length_ - location avoids overflowing location + length; the
  // location is checked first, so the subtraction cannot wrap. For example, with length 5 the
  // range {3, 3} gives 3 > 2 and raises.
  if (range.location > length_ || range.length > length_ - range.location) {
    raiseRange("range {" + std::to_string(range.location) + ", " + std::to_string(range.length) +
               "} out of bounds; length " + std::to_string(length_));
  }
}

size_t AttributedString::splitAt(uint64_t index) {
  uint64_t start = 0;
  for (size_t at = 0; at < runs_.size(); ++at) {
    // An index already on a boundary needs no split.
    if (index == start) return at;
    const uint64_t end = start + runs_[at].length;
    if (index < end) {
      // Runs of 4 and 6 split at index 7: the second run spans 4 to 10 and becomes runs of 3 and
      // 3, and position 2 is returned.
      Run tail{end - index, runs_[at].attributes};
      runs_[at].length = index - start;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(tail));
      return at + 1;
    }
    start = end;
  }
  // Reached only for the index at the text's end, which checkRange allows.
  return runs_.size();
}

void AttributedString::mergeEqualNeighbours() {
  std::vector<Run> merged;
  for (auto& run : runs_) {
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      merged.back().length += run.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

template <typename Change>
void AttributedString::changeRuns(Range range, Change change) {
  checkRange(range);
  if (range.length == 0) return;
  const size_t first = splitAt(range.location);
  // The second split walks the runs again, so the run inserted by the first split does not skew
  // it; last is the position just past the range's final run.
  const size_t last = splitAt(range.location + range.length);
  for (size_t at = first; at < last; ++at) change(runs_[at].attributes);
  // Merging after every change keeps the runs canonical, which the defaulted equality depends on.
  mergeEqualNeighbours();
}

void AttributedString::addAttribute(AttributeName name, const AttributeValue& value, Range range) {
  changeRuns(range, [&](Attributes& attributes) { attributes.insert_or_assign(name, value); });
}

void AttributedString::removeAttribute(AttributeName name, Range range) {
  changeRuns(range, [&](Attributes& attributes) { attributes.erase(name); });
}

Attributes AttributedString::attributesAtIndex(uint64_t index, Range* effectiveRange) const {
  uint64_t start = 0;
  for (const auto& run : runs_) {
    if (index < start + run.length) {
      if (effectiveRange) *effectiveRange = {start, run.length};
      return run.attributes;
    }
    start += run.length;
  }
  // Also reached for an index equal to the length, since no run contains it.
  raiseRange("index " + std::to_string(index) + " out of bounds; length " + std::to_string(length_));
}

size_t AttributedString::utf8Offset(uint64_t index) const {
  // Starts at the text's size, so an index at or past the end gives the size.
  size_t offset = text_.size();
  uint64_t unit = 0;
  forEachCharacter(text_, [&](size_t start, uint64_t units) {
    // An index inside a surrogate pair, such as unit 1 of a two-unit character at byte 0,
    // satisfies 1 < 0 + 2 and gives byte 0.
    if (index < unit + units) {
      offset = start;
      return false;
    }
    unit += units;
    return true;
  });
  return offset;
}

}  // namespace platform
