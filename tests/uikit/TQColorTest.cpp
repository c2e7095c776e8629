/*
 * Tests TQColor's two conversions: colorWithHex reads six-digit hex text into an opaque colour,
 * and colorHex writes a colour back as six lower-case digits. The tests check round trips over
 * every byte value, check pairs read one at a time from odd text, check the exception raised for
 * any other length, and check how colorHex treats components outside zero to one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "uikit/TQColor.h"

namespace gamehost {

namespace {

// The division is done in float and then widened, so expected components match a value computed in
// float, which in the low bits can differ from a division done in double.
double expectedComponent(int value) { return static_cast<double>(static_cast<float>(value) / 255.0f); }

TEST(TQColorTest, ReadsUpperAndLowerCaseDigitsAsOneOpaqueColour) {
  const auto expected = platform::Color::rgba(1.0, expectedComponent(128), 0.0, 1.0);
  EXPECT_EQ(TQColor::colorWithHex("FF8000"), expected);
  EXPECT_EQ(TQColor::colorWithHex("ff8000"), expected);
}

TEST(TQColorTest, EveryByteOfEveryChannelComesBackInLowerCase) {
  // Each channel in turn runs through all 256 values while the other two keep fixed bytes, giving
  // 768 round trips.
  for (int channel = 0; channel < 3; ++channel) {
    for (int value = 0; value < 256; ++value) {
      int bytes[3] = {0x12, 0xAB, 0x7F};
      bytes[channel] = value;
      char upper[7];
      char lower[7];
      // Each buffer holds seven chars: six digits and the terminator.
      std::snprintf(upper, sizeof upper, "%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
      std::snprintf(lower, sizeof lower, "%02x%02x%02x", bytes[0], bytes[1], bytes[2]);
      // ASSERT ends the test at the first mismatch rather than reporting every remaining byte.
      ASSERT_EQ(TQColor::colorHex(TQColor::colorWithHex(upper)), lower) << "channel " << channel;
    }
  }
  // Mixed-case input also comes back in lower case.
  EXPECT_EQ(TQColor::colorHex(TQColor::colorWithHex("00FF7f")), "00ff7f");
}

// Only the length is checked; each pair is read on its own, as a text scanner reads a hexadecimal number.
TEST(TQColorTest, ReadsEachPairOnItsOwn) {
  struct Case {
    std::string text;
    std::string read;
  };
  const std::vector<Case> cases = {
      {"#FF800", "00f800"},    // "#F" has no digit where its reading starts
      {"GG0000", "000000"},    // nor does "GG"
      {"F 8000", "0f8000"},    // reading stops at the first non-digit
      {" F8000", "0f8000"},    // leading white space is skipped
      {"\t\t8000", "008000"},  // white space alone holds no digit
      {"éé1234", "001234"},    // two UTF-16 units, eight bytes
      {"\U0001F600"
       "1234",
       "001234"},  // an emoji is two UTF-16 units: one pair
  };
  for (const auto& [text, read] : cases) {
    EXPECT_EQ(TQColor::colorHex(TQColor::colorWithHex(text)), read) << text;
  }
}

TEST(TQColorTest, RaisesErrorColorForAnyOtherLength) {
  // The lengths are seven, none, zero, five, seven, and seven again counting the emoji as two
  // UTF-16 units; each must throw.
  const std::vector<std::optional<std::string>> texts = {"#FF8000",
                                                         std::nullopt,
                                                         "",
                                                         "FF800",
                                                         "FF80001",
                                                         "\U0001F600"
                                                         "12345"};
  for (const auto& text : texts) {
    try {
      (void)TQColor::colorWithHex(text);
      ADD_FAILURE() << "no exception for " << text.value_or("none");
    } catch (const platform::SystemException& exception) {
      EXPECT_EQ(exception.name(), "Error Color");
      EXPECT_EQ(exception.reason(), "");
    }
  }
}

TEST(TQColorTest, ColorHexKeepsSixDigitsForComponentsOutsideZeroToOne) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Finite values are clamped, then scaled by 255 and truncated: 0.5 gives 127 (7f) and 0.999
  // gives 254 (fe). The non-finite row comes out all 00.
  const std::vector<std::pair<platform::Color, std::string>> cases = {
      {platform::Color::rgba(1.5, -0.2, 2.0), "ff00ff"},
      {platform::Color::rgba(300.0, 0.5, -1e12), "ff7f00"},
      {platform::Color::rgba(1e300, -1e300, 1.0), "ff00ff"},
      {platform::Color::rgba(kNaN, kInfinity, -kInfinity), "000000"},
      {platform::Color::rgba(-0.0, 0.999, 1.0000001), "00feff"},
  };
  for (const auto& [color, expected] : cases) {
    EXPECT_EQ(TQColor::colorHex(color), expected) << color.red << " " << color.green << " " << color.blue;
  }
}

TEST(TQColorTest, ColorHexIgnoresAlpha) {
  EXPECT_EQ(TQColor::colorHex(platform::Color::rgba(1.0, 0.0, 0.0, 0.5)), "ff0000");
}

}  // namespace

}  // namespace gamehost
