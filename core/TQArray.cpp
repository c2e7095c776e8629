/*
 * Answers lookups, searches and splits over JSON arrays. Index lookups go through
 * safeObjectAtIndex, which turns non-arrays and out-of-range indices into null, and the search
 * methods build on it. The split first turns the format into a list of group sizes, then fills
 * groups in order.
 */
#include "core/TQArray.h"

#include <vector>

#include "core/TextNumbers.h"

namespace gamehost {

namespace {

// An absent format gives no sizes, which the splitter treats as size 0 for every group.
std::vector<int64_t> groupSizes(std::optional<std::string_view> format) {
  std::vector<int64_t> sizes;
  if (!format) return sizes;
  for (size_t start = 0;;) {
    const size_t comma = format->find(',', start);
    // With no further comma, npos as the length makes substr take the rest of the text, so "2,3"
    // yields sizes 2 and 3.
    sizes.push_back(text_numbers::integerValue(format->substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return sizes;
    start = comma + 1;
  }
}

}  // namespace

std::string TQArray::stringValue(const nlohmann::json& array) {
  return array.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* TQArray::safeObjectAtIndex(const nlohmann::json& array, uint64_t index) {
  if (!array.is_array() || index >= array.size()) return nullptr;
  return &array[static_cast<size_t>(index)];
}

const nlohmann::json* TQArray::getObjectWithBlock(const nlohmann::json& array, const Predicate& predicate) {
  const auto index = getObjectIndexWithBlock(array, predicate);
  return index == kAllOnes ? nullptr : safeObjectAtIndex(array, index);
}

uint64_t TQArray::getObjectIndexWithBlock(const nlohmann::json& array, const Predicate& predicate) {
  if (!predicate) return kAllOnes;
  // The loop ends when safeObjectAtIndex answers null, which also covers a receiver that is not an
  // array.
  for (uint64_t i = 0; const auto* element = safeObjectAtIndex(array, i); ++i) {
    if (predicate(*element)) return i;
  }
  return kAllOnes;
}

nlohmann::json TQArray::splitterWithFormatString(const nlohmann::json& array, std::optional<std::string_view> format) {
  const auto sizes = groupSizes(format);
  auto groups = nlohmann::json::array();
  if (!array.is_array()) return groups;
  size_t k = 0;
  for (const auto& element : array) {
    if (groups.empty()) groups.push_back(nlohmann::json::array());
    // Past the listed sizes the last one repeats; with format "2,1", elements a b c d become
    // [a,b], [c], [d].
    const int64_t size = sizes.empty() ? 0 : sizes[std::min(k, sizes.size() - 1)];
    // Compared unsigned, a negative size is never reached, so its group takes everything after.
    if (groups[k].size() < static_cast<uint64_t>(size)) {
      groups[k].push_back(element);
    } else {
      ++k;
      groups.push_back(nlohmann::json::array());
      groups.back().push_back(element);
    }
  }
  return groups;
}

}  // namespace gamehost
