#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/UnicodeText.h"

namespace gamehost {

namespace {

std::string times(std::size_t count, const std::string& text) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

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
  for (const auto& c : cases) {
    const auto kept = unicode_text::leadingCharacters(c.text, c.count);
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_TRUE(unicode_text::isValidUtf8(kept)) << c.name;
  }
}

}  // namespace gamehost
