/*
 * Tests for TQString helpers: quoting for SQLite, percent-encoding, alias decoding, trimming, a
 * dated name, splitting text into chunks and finding a substring's range. Lengths and locations in
 * the expected ranges count UTF-16 units, so characters outside the basic plane count twice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/TQString.h"
#include "tests/core/PrintRange.h"
#include "tests/core/ShanghaiClock.h"

namespace gamehost {

using platform::Range;

namespace {

// n different CJK characters starting at U+4E00 + first, so that no piece of the text repeats.
std::string distinctCharacters(int first, int n) {
  // Builds each character's three-byte UTF-8 form by hand: a lead byte carrying the top four bits,
  // then two continuation bytes of six bits each. For i = 0, c = 0x4E00 gives E4 B8 80. Every
  // character stays below U+10000, so each is one UTF-16 unit and the range numbers in the tests
  // equal character counts.
  std::string text;
  for (int i = first; i < first + n; ++i) {
    const int c = 0x4E00 + i;
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

}  // namespace

TEST(TQStringSqliteStr, DoublesEverySingleQuote) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {{"it's", "it''s"}, {"plain", "plain"}, {"''", "''''"}, {"", ""}, {"\"x\"", "\"x\""}};
  // Only single quotes are doubled; double quotes and an empty text come back as they were.
  for (const auto& c : cases) EXPECT_EQ(TQString::sqliteStr(c.text), c.quoted) << c.text;
}

// The nine encoded characters are space, slash, equals, percent, at, hash, ampersand, colon and
// semicolon. Bytes from 0x80 up become uppercase %XX, while tab, newline and the listed
// punctuation pass through. Input ends at an embedded zero byte, and text that is not valid UTF-8
// is returned unchanged.
TEST(TQStringURLString, EncodesHighBytesAndNineCharacters) {
  const struct {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"a b/c?d=e", "a%20b%2Fc?d%3De"},
      {"\xE4\xB8\xAD", "%E4%B8%AD"},  // U+4E2D
      {"a\tb\nc", "a\tb\nc"},
      {"~ @", "~%20%40"},
      {"100%", "100%25"},
      {"#&:;", "%23%26%3A%3B"},
      {"?+,!$'()*-._~", "?+,!$'()*-._~"},
      {std::string("ab\0c d", 6), "ab"},
      {"", ""},
      {"\xED\xA0\x80 x", "\xED\xA0\x80 x"},  // a lone surrogate has no UTF-8 form: unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(TQString::URLString(c.text), c.encoded) << c.text;
}

TEST(TQStringAliasDecode, ShrinksToTheFirstDecodableCandidate) {
  const struct {
    const char* alias;
    std::optional<std::string> decoded;
  } cases[] = {
      {"abcdefghijk.txt", "abcdefghijk"},
      {"abcdefghij.txt", std::nullopt},  // 14 characters
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"abcdefghijk_E4_B8_AD.txt", "abcdefghijk\xE4\xB8\xAD"},
      {"abcdefghijk_E.txt", "abcdefghijk"},      // half an escape
      {"abcdefghijk_E4_B8.txt", "abcdefghijk"},  // half a character, one escape at a time
      {"abcdefghi_E.txt", std::nullopt},         // what decodes is under 11 characters
      {"a+b_20cdefghij.jpg", "a+b cdefghij"},
      {"abcdefghijk%zz.txt", "abcdefghijk"},
      {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB"
       "\xE4\xB9\x9D\xE5\x8D\x81\xE5\xA3\xB9.txt",
       "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB"
       "\xE4\xB9\x9D\xE5\x8D\x81\xE5\xA3\xB9"},
      // Five emoji are ten UTF-16 units: with one letter they reach eleven.
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "a.txt",
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "a"},
  };
  // The expected results drop the suffix from the dot, turn _XX into a byte and leave + as it is.
  // When the rest does not decode, escapes are dropped from the end, and the answer is none once
  // fewer than 11 UTF-16 units remain: "abcdefghi_E" shrinks to nine units and fails.
  for (const auto& c : cases) EXPECT_EQ(TQString::aliasDecode(c.alias), c.decoded) << c.alias;
}

TEST(TQStringTrim, RemovesUnicodeWhiteSpaceAndLineBreaksAtTheEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {" \n\t \r\n", ""},
      {"  a b  ", "a b"},
      {"\xE3\x80\x80x y\xE2\x80\xA8\n", "x y"},  // ideographic space, line separator
      {"\xC2\xA0x\xC2\x85", "x"},                // no-break space, next line
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},        // zero-width space is not white space
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TQString::stringWithTrim(c.text), c.trimmed) << c.text;
}

using TQStringDateFormat = ShanghaiClock;

TEST_F(TQStringDateFormat, AppendsTodaysLocalDate) {
  clock_->set(kShanghaiJustAfterMidnight);
  // The fixture sets the clock; the date follows the prefix as eight digits with no separators.
  EXPECT_EQ(TQString::dateFormat("log"), "log20261211");
  EXPECT_EQ(TQString::dateFormat(""), "20261211");
}

TEST(TQStringWordRanges, ChunksByLinesThenSentencesThenHardCuts) {
  const std::string sevenHundred = distinctCharacters(0, 700);
  const std::string sentenceLine = distinctCharacters(0, 199) + "\xE3\x80\x82" + distinctCharacters(199, 200);
  const std::string emoji = "\xF0\x9F\x98\x80";
  const struct {
    const char* label;
    std::string text;
    // A begin at or beyond the end gives no ranges. A chunk's range is where its text first occurs
    // in the whole text, so "abc" read from 4 is reported at 0.
    uint64_t begin;
    std::vector<Range> ranges;
  } cases[] = {
      {"begin at the end", "abc", 3, {}},
      {"begin beyond the end", "abc", 4, {}},
      {"empty text", "", 0, {}},
      {"three short lines", "first line\nsecond\nthird", 0, {{0, 23}}},
      {"700 characters, no breaks", sevenHundred, 0, {{0, 300}, {300, 300}, {600, 100}}},
      {"a long line with a sentence", sentenceLine, 0, {{0, 200}, {200, 200}}},
      {"two lines too long together",
       distinctCharacters(0, 199) + "\n" + distinctCharacters(199, 200),
       0,
       {{0, 200}, {200, 200}}},
      {"found earlier than the begin location", "abc\nabc", 4, {{0, 3}}},
      {"a hard cut through a surrogate pair",
       distinctCharacters(0, 299) + emoji + distinctCharacters(299, 100),
       0,
       {{0, 300}, {300, 101}}},
  };
  // Chunks are cut hard at 300 units, so 700 characters with no breaks are cut at 300 and 600.
  // When a text is longer than that, a sentence mark or line break is used first: 199 characters
  // plus the mark end the first chunk at 200. Three short lines, 23 units in all, stay one chunk.
  // In the last case 299 + 2 + 100 = 401 units, and the cut at 300 falls between the emoji's two
  // units.
  for (const auto& c : cases) {
    EXPECT_EQ(TQString::intelligentWordRangeWithBeginLocation(c.text, c.begin), c.ranges) << c.label;
  }
}

TEST(TQStringAddStringRange, AppendsTheFirstOccurrenceInUtf16Units) {
  std::vector<Range> ranges{{7, 7}};
  TQString::addStringRangeToArray(
      "\xF0\x9F\x98\x80"
      "abab",
      ranges, "ab");
  TQString::addStringRangeToArray("abc", ranges, "");
  TQString::addStringRangeToArray("abc", ranges, "x");
  // The emoji counts as two units, so "ab" is found at 2. An empty or absent needle appends
  // nothing, and earlier entries are kept.
  EXPECT_EQ(ranges, (std::vector<Range>{{7, 7}, {2, 2}}));
}

}  // namespace gamehost
