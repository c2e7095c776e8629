/*
 * Tests for TQRegex::pregmatchAllWithString, which gives a result that tests false for a pattern
 * that fails to compile, and otherwise a list with one entry per match. Each entry holds the whole
 * match text, allResults with the whole match first and then one text per group, and ranges
 * counted in UTF-16 units. A group that took no part gives empty text and a range located at
 * Range::kNotFound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TQRegex.h"
#include "tests/core/PrintRange.h"

namespace gamehost {

using platform::Range;

TEST(TQRegexPregmatchAll, EveryMatchWithItsGroups) {
  const auto matches = TQRegex::pregmatchAllWithString("from 1-2 to 33-44.", "(\\d+)-(\\d+)");
  ASSERT_TRUE(matches);
  ASSERT_EQ(matches->size(), 2u);
  EXPECT_EQ((*matches)[0].resultString, "1-2");
  EXPECT_EQ((*matches)[0].allResults, (std::vector<std::string>{"1-2", "1", "2"}));
  // "from " is five units, so "1-2" starts at 5 with length 3; group one is "1" at 5 and group two
  // is "2" at 7.
  EXPECT_EQ((*matches)[0].ranges, (std::vector<Range>{{5, 3}, {5, 1}, {7, 1}}));
  EXPECT_EQ((*matches)[1].resultString, "33-44");
  EXPECT_EQ((*matches)[1].allResults, (std::vector<std::string>{"33-44", "33", "44"}));
  // The second match starts after "from 1-2 to ", which is 5 + 3 + 4 = 12 units; "44" sits three
  // units later, at 15.
  EXPECT_EQ((*matches)[1].ranges, (std::vector<Range>{{12, 5}, {12, 2}, {15, 2}}));
}

TEST(TQRegexPregmatchAll, CasesOfPatternAndText) {
  const struct {
    const char* label;
    std::string text, pattern;
    std::vector<std::vector<std::string>> allResults;  // per match
  } cases[] = {
      {"no groups: one text per match", "ab aab", "a+b", {{"ab"}, {"aab"}}},
      {"no match: an empty list", "abc", "\\d", {}},
      {"case-sensitive", "Abc abc", "abc", {{"abc"}}},
      {"dot stops at a line break", "a\nb", "a.b", {}},
      {"anchors only at the ends", "x\ny", "^y$", {}},
      {"group that took no part: empty text", "ac", "a(b)?c", {{"ac", ""}}},
      {"UTF-16 positions",
       "\xF0\x9F\x98\x80"
       "x\xE4\xB8\xAD",
       "x(.)",
       {{"x\xE4\xB8\xAD", "\xE4\xB8\xAD"}}},
  };
  for (const auto& c : cases) {
    const auto matches = TQRegex::pregmatchAllWithString(c.text, c.pattern);
    ASSERT_TRUE(matches) << c.label;
    std::vector<std::vector<std::string>> allResults;
    for (const auto& match : *matches) {
      // Checked for every match: resultString is the first of allResults, and there is one range
      // per text.
      EXPECT_EQ(match.resultString, match.allResults.front()) << c.label;
      EXPECT_EQ(match.ranges.size(), match.allResults.size()) << c.label;
      allResults.push_back(match.allResults);
    }
    EXPECT_EQ(allResults, c.allResults) << c.label;
  }
}

TEST(TQRegexPregmatchAll, RangesCountUtf16UnitsAndMissingGroupsAreNotFound) {
  const auto emoji = TQRegex::pregmatchAllWithString(
      "\xF0\x9F\x98\x80"
      "x",
      "x");
  ASSERT_TRUE(emoji && emoji->size() == 1);
  // The emoji takes four UTF-8 bytes but two UTF-16 units, so "x" is at location 2, not 4.
  EXPECT_EQ(emoji->front().ranges, (std::vector<Range>{{2, 1}}));
  const auto optional = TQRegex::pregmatchAllWithString("ac", "a(b)?c");
  ASSERT_TRUE(optional && optional->size() == 1);
  EXPECT_EQ(optional->front().ranges[1].location, Range::kNotFound);
}

TEST(TQRegexPregmatchAll, PatternThatDoesNotCompileGivesNone) {
  // An unclosed group, an unclosed class and a quantifier with nothing to repeat each give a
  // result that tests false, unlike the empty list of a pattern that compiles but finds nothing.
  for (const char* pattern : {"(\\d+", "[a-", "*"})
    EXPECT_FALSE(TQRegex::pregmatchAllWithString("1-2", pattern)) << pattern;
}

}  // namespace gamehost
