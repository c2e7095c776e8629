#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Range.h"

namespace gamehost {

// One match of TQRegex, with the three entries of its match record.
struct TQRegexMatch {
  // "TQRegexResultString": the whole matched text.
  std::string resultString;
  // "TQRegexMatchString": the match result's ranges in UTF-16 units, the whole match first, then each
  // capture group; a group that took no part has location platform::Range::kNotFound.
  std::vector<platform::Range> ranges;
  // "TQRegexAllResultsString": the text of every range in the same order; a group that took no part
  // gives the empty text.
  std::vector<std::string> allResults;
};

// All matches of a regular expression (ICU syntax) in a text.
class TQRegex {
 public:
  TQRegex() = delete;

  // Every match in order of position, searched with no options (case-sensitive, "." stops at line
  // breaks, "^" and "$" only at the ends); an empty list when nothing matches; none when the pattern
  // does not compile.
  [[nodiscard]] static std::optional<std::vector<TQRegexMatch>> pregmatchAllWithString(std::string_view text,
                                                                                       std::string_view regex);
};

}  // namespace gamehost
