/*
 * Compiles the pattern with ICU, runs it over the UTF-16 form of the text and records, for each
 * match, every group's UTF-16 range and UTF-8 text.
 */
#include "core/TQRegex.h"

#include <unicode/regex.h>

#include <memory>

#include "core/UnicodeText.h"

namespace gamehost {

std::optional<std::vector<TQRegexMatch>> TQRegex::pregmatchAllWithString(std::string_view text,
                                                                         std::string_view regex) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(unicode_text::utf16(regex), 0, parseError, status));
  if (U_FAILURE(status)) return std::nullopt;
  const icu::UnicodeString subject = unicode_text::utf16(text);
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
  if (U_FAILURE(status)) return std::nullopt;

  std::vector<TQRegexMatch> matches;
  // The search also stops at the first ICU error, answering the matches found so far.
  while (matcher->find(status) && U_SUCCESS(status)) {
    TQRegexMatch match;
    for (int32_t group = 0; group <= matcher->groupCount(); ++group) {
      const int32_t start = matcher->start(group, status);
      const int32_t end = matcher->end(group, status);
      // ICU reports a negative start for a group that took no part in this match.
      if (start < 0) {
        match.ranges.push_back({platform::Range::kNotFound, 0});
        match.allResults.emplace_back();
        continue;
      }
      match.ranges.push_back({static_cast<uint64_t>(start), static_cast<uint64_t>(end - start)});
      match.allResults.push_back(unicode_text::utf8(subject.tempSubStringBetween(start, end)));
    }
    // Group 0, the whole match, is always recorded first, so front() is the complete matched text.
    match.resultString = match.allResults.front();
    matches.push_back(std::move(match));
  }
  return matches;
}

}  // namespace gamehost
