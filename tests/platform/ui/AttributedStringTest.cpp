/*
 * Tests an attributed string whose lengths, indices and ranges count UTF-16 code units while it is
 * built from UTF-8 text. It covers looking up the attributes at an index along with the effective
 * run around it. It covers adding and removing one attribute over a range while the others stay,
 * with equal neighbouring runs merging. It covers range checks that raise a system exception and
 * leave the string unchanged, and mapping a UTF-16 index to a UTF-8 byte offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "platform/ui/AttributedString.h"

using platform::AttributedString;
using platform::AttributeName;
using platform::Attributes;
using platform::Color;
using platform::Range;

namespace {

constexpr Color kRed = Color::rgba(1, 0, 0);
constexpr Color kBlue = Color::rgba(0, 0, 1);
// "a", a face outside the Basic Multilingual Plane (two UTF-16 units), "b": four units.
const std::string kWithEmoji = "a\U0001F600b";

TEST(AttributedString, CountsUtf16Units) {
  EXPECT_EQ(AttributedString(kWithEmoji).length(), 4u);
  // Each of the two characters is one UTF-16 unit, though they take two and three bytes in UTF-8.
  EXPECT_EQ(AttributedString("é中").length(), 2u);
  EXPECT_EQ(AttributedString().length(), 0u);
}

TEST(AttributedString, AttributesCoverTheirUtf16RangeAndReportTheRunAroundAnIndex) {
  AttributedString text(kWithEmoji);
  // Red covers units 1 and 2, the two halves of the emoji, so both indices report the same run {1,
  // 2}. The unstyled first and last units each form a run of length 1.
  text.addAttribute(AttributeName::ForegroundColor, kRed, {1, 2});
  struct Case {
    uint64_t index;
    Attributes attributes;
    Range effective;
  };
  const std::vector<Case> cases = {
      {0, {}, {0, 1}},
      {1, {{AttributeName::ForegroundColor, kRed}}, {1, 2}},
      {2, {{AttributeName::ForegroundColor, kRed}}, {1, 2}},
      {3, {}, {3, 1}},
  };
  for (const auto& [index, attributes, effective] : cases) {
    Range range;
    EXPECT_EQ(text.attributesAtIndex(index, &range), attributes) << index;
    EXPECT_EQ(range, effective) << index;
  }
}

TEST(AttributedString, AddingAndRemovingKeepsTheOtherAttributesAndMergesEqualRuns) {
  AttributedString text("abcdefgh", {{AttributeName::Font, platform::Font::systemFontOfSize(17)}});
  // Blue over 2..4, then red over 4..6, leaves blue on 2..3. Removing the background over 0..2
  // trims blue to unit 3 alone. Removing the foreground colour, never added, changes nothing. So
  // the result is blue {3, 1} and red {4, 3}, with the font everywhere.
  text.addAttribute(AttributeName::BackgroundColor, kBlue, {2, 3});
  text.addAttribute(AttributeName::BackgroundColor, kRed, {4, 3});
  text.removeAttribute(AttributeName::BackgroundColor, {0, 3});
  text.removeAttribute(AttributeName::ForegroundColor, {0, 8});

  AttributedString expected("abcdefgh", {{AttributeName::Font, platform::Font::systemFontOfSize(17)}});
  expected.addAttribute(AttributeName::BackgroundColor, kBlue, {3, 1});
  expected.addAttribute(AttributeName::BackgroundColor, kRed, {4, 3});
  EXPECT_EQ(text, expected);

  // Painting unit 3 red makes units 3..6 one red run, so the run reported around index 5 is {3,
  // 4}.
  text.addAttribute(AttributeName::BackgroundColor, kRed, {3, 1});
  Range run;
  (void)text.attributesAtIndex(5, &run);
  EXPECT_EQ(run, (Range{3, 4})) << "runs holding the same attributes merge";
  text.removeAttribute(AttributeName::BackgroundColor, {0, 8});
  EXPECT_EQ(text, AttributedString("abcdefgh", {{AttributeName::Font, platform::Font::systemFontOfSize(17)}}));
  // Equality takes both the attributes and the text into account: a missing font or a different
  // last character each makes the strings unequal.
  EXPECT_NE(text, AttributedString("abcdefgh"));
  EXPECT_NE(text, AttributedString("abcdefgX", {{AttributeName::Font, platform::Font::systemFontOfSize(17)}}));
}

TEST(AttributedString, RangesBeyondTheTextRaiseTheRangeExceptionAndChangeNothing) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  // Against four units, {3, 2} ends at 5, {5, 0} starts past the end and {0, 5} is one too long.
  // The two with the maximum value wrap around when location and length are added, and must still
  // be refused.
  const std::vector<Range> ranges = {{3, 2}, {5, 0}, {0, 5}, {kMax, 2}, {1, kMax}};
  for (const auto range : ranges) {
    AttributedString text(kWithEmoji);
    const auto before = text;
    // Each change runs on a fresh copy and is compared with the copy taken before, so a partial
    // change before the raise would show.
    const auto expectRaise = [&](auto change, const char* what) {
      try {
        change();
        ADD_FAILURE() << what << " of {" << range.location << ", " << range.length << "} did not raise";
      } catch (const platform::SystemException& exception) {
        EXPECT_EQ(exception.name(), "NSRangeException");
      }
      EXPECT_EQ(text, before);
    };
    expectRaise([&] { text.addAttribute(AttributeName::ForegroundColor, kRed, range); }, "add");
    expectRaise([&] { text.removeAttribute(AttributeName::ForegroundColor, range); }, "remove");
  }
  AttributedString text(kWithEmoji);
  // Index 4 equals the length, so there is no character to ask about there. A change over an empty
  // range at that same location is allowed and leaves the text as it was.
  EXPECT_THROW((void)text.attributesAtIndex(4), platform::SystemException);
  EXPECT_NO_THROW(text.addAttribute(AttributeName::ForegroundColor, kRed, {4, 0})) << "an empty range at the end";
  EXPECT_EQ(text, AttributedString(kWithEmoji));
}

TEST(AttributedString, MapsUtf16IndicesToUtf8Offsets) {
  const AttributedString text(kWithEmoji);
  // The emoji takes four UTF-8 bytes starting at byte 1. Both of its UTF-16 halves, indices 1 and
  // 2, map to that start. Index 3, the last letter, maps to byte 5, and the end index 4 maps to
  // byte 6.
  const std::vector<std::pair<uint64_t, size_t>> cases = {{0, 0}, {1, 1}, {2, 1}, {3, 5}, {4, 6}};
  for (const auto& [index, offset] : cases) EXPECT_EQ(text.utf8Offset(index), offset) << index;
}

}  // namespace
