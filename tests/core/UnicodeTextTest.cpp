/*
 * Tests for unicode_text. leadingCharacters keeps a given number of user-perceived characters.
 * leadingBytes keeps at most a given number of bytes, ending between such characters.
 * withoutExcessMarks caps runs of non-starter code points and counts what it dropped. Every kept
 * text must be valid UTF-8, and leadingBytes never exceeds its limit.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/UnicodeText.h"

namespace gamehost {

namespace {

// A count of zero gives an empty text.
std::string times(std::size_t count, const std::string& text) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Three emoji joined by two zero-width joiners: one character to the user, and 4 + 3 + 4 + 3 + 4 =
// 18 bytes long.
const std::string kFamily = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
const std::string kAcute = "\u0301";

}  // namespace

TEST(UnicodeText, LeadingCharactersCountsWhatTheUserSeesAsOneCharacter) {
  const struct {
    const char* name;
    std::string text;
    std::size_t count;
    std::string kept;
  } cases[] = {
      {"shorter", "abc", 5, "abc"},
      {"exactly", "abc", 3, "abc"},
      {"ascii", "abcdef", 3, "abc"},
      {"two-byte", "\u00e9\u00e9\u00e9", 2, "\u00e9\u00e9"},
      {"three-byte", "\u6f22\u5b57\u304b", 1, "\u6f22"},
      {"outside the basic plane", "\U0001F340\U0001F340a", 1, "\U0001F340"},
      {"flags of two regional indicators", "\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 2,
       "\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7"},
      {"letter and combining accent", "e" + kAcute + "e" + kAcute + "e", 2, "e" + kAcute + "e" + kAcute},
      {"joined by zero-width joiners", times(3, kFamily), 2, times(2, kFamily)},
      {"hangul syllable of jamo", "\u1100\u1161\u11A8\u1100\u1161", 1, "\u1100\u1161\u11A8"},
      {"carriage return and line feed", "\r\nx", 1, "\r\n"},
      {"none", "abc", 0, ""},
      // 64 bytes a character are read: the first of these three is 1 + 2 × 10,000 bytes long.
      {"one endless character", "e" + times(10000, kAcute) + "ab", 3, "e" + times(95, kAcute)},
      // The read ends inside the second: only the whole first is kept.
      {"read ends inside the second", "a" + ("e" + times(100, kAcute)) + "c", 2, "a"},
  };
  // Worked budgets: 3 characters allow 192 bytes, and the whole code points within them are "e"
  // plus 95 accents, 1 + 190 = 191 bytes. For a count of 2, the 128 bytes end inside the second
  // character, so none of that character is kept.
  for (const auto& c : cases) {
    const auto kept = unicode_text::leadingCharacters(c.text, c.count);
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_TRUE(unicode_text::isValidUtf8(kept)) << c.name;
  }
}

}  // namespace gamehost

namespace gamehost {

namespace {

// A second combining mark beside kAcute, so that a run can mix two marks.
const std::string kCedilla = "\u0327";
const std::string kKanji = "\u6f22";
// A leading consonant of Hangul: any number of them make one character.
const std::string kChoseong = "\u1100";

}  // namespace

TEST(UnicodeText, LeadingBytesEndsBetweenCharactersWhereOneEndsBeforeTheCut) {
  const struct {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string kept;
  } cases[] = {
      {"shorter", "abc", 4, "abc"},
      {"exactly", "abc", 3, "abc"},
      {"ascii", "abcdef", 4, "abcd"},
      {"none", "abc", 0, ""},
      {"a two-byte character across the cut", "a\u00e9\u00e9", 4, "a\u00e9"},
      // 1,025 bytes of which the last three-byte character crosses 1,024.
      {"three-byte characters past 1,024 bytes", "ab" + times(341, kKanji), 1024, "ab" + times(340, kKanji)},
      {"four bytes outside the basic plane", "\U0001F340\U0001F340", 7, "\U0001F340"},
      {"a letter whose mark crosses the cut", "ae" + kAcute, 3, "a"},
      {"a letter whose mark fits", "ae" + kAcute + "x", 4, "ae" + kAcute},
      {"a family across the cut", "a" + kFamily, 10, "a"},
      {"flags stay in pairs", "\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7", 12, "\U0001F1EF\U0001F1F5"},
      {"carriage return and line feed stay together", "ab\r\n", 3, "ab"},
      {"a long character after shorter ones is left whole", "ab" + times(341, kChoseong), 1024, "ab"},
      {"one character longer than the cut is cut between code points", times(342, kChoseong), 1024,
       times(341, kChoseong)},
  };
  // Worked cuts: "ab" plus 341 kanji is 1,025 bytes and is kept to 2 + 340 × 3 = 1,022. The family
  // is 18 bytes and cannot fit beside "a" in 10, and each flag is 8 bytes, so 12 keeps one. The
  // 342 leading consonants are 1,026 bytes but one character, and only such a first character is
  // cut between code points, here to 341 × 3 = 1,023.
  for (const auto& c : cases) {
    const auto kept = unicode_text::leadingBytes(c.text, c.maxBytes);
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_LE(kept.size(), c.maxBytes) << c.name;
    EXPECT_TRUE(unicode_text::isValidUtf8(kept)) << c.name;
  }
}

TEST(UnicodeText, WithoutExcessMarksKeepsAtMostThatManyNonStartersInARow) {
  const struct {
    const char* name;
    std::string text;
    std::string kept;
    std::size_t dropped;
  } cases[] = {
      {"no marks", "abc", "abc", 0},
      {"thirty stay", "e" + times(30, kAcute), "e" + times(30, kAcute), 0},
      {"the thirty-first goes", "e" + times(31, kAcute), "e" + times(30, kAcute), 1},
      {"at the start", times(40, kAcute) + "a", times(30, kAcute) + "a", 10},
      {"in the middle", "a" + times(35, kCedilla) + "b", "a" + times(30, kCedilla) + "b", 5},
      {"at the end", "ab" + times(100000, kAcute), "ab" + times(30, kAcute), 99970},
      {"every class counts", "a" + times(20, kAcute) + times(20, kCedilla),
       "a" + times(20, kAcute) + times(10, kCedilla), 10},
      {"a starter begins a new run", "a" + times(30, kAcute) + "b" + times(30, kAcute),
       "a" + times(30, kAcute) + "b" + times(30, kAcute), 0},
      // Joiners and emoji modifiers are starters: a family is no run of marks.
      {"joiners are starters", times(40, kFamily), times(40, kFamily), 0},
      {"after a kanji", kKanji + times(33, kAcute), kKanji + times(30, kAcute), 3},
  };
  for (const auto& c : cases) {
    // The limit is 30, so in "at the end" 100,000 accents lose 99,970. The count runs across both
    // marks, so 20 + 20 keeps 20 + 10, and it starts again at each starter.
    const auto thinned = unicode_text::withoutExcessMarks(c.text, 30);
    EXPECT_EQ(thinned.text, c.kept) << c.name;
    EXPECT_EQ(thinned.dropped, c.dropped) << c.name;
  }
}

}  // namespace gamehost
