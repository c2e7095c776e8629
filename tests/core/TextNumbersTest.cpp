/*
 * Tests the text_numbers readers, which skip leading white space, take an optional sign and read
 * the number that follows. They give zero, or false, when no number starts the text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/TextNumbers.h"

namespace gamehost {

TEST(TextNumbers, ReadTheLeadingNumberOfATextAndZeroWithoutOne) {
  const struct {
    const char* text;
    int64_t integer;
    double number;
  } cases[] = {
      {"", 0, 0.0},
      {"57", 57, 57.0},
      {" \t\n-3x", -3, -3.0},
      {"\u3000+12", 12, 12.0},  // an ideographic space is white space too
      {"1800000000.500000", 1800000000, 1800000000.5},
      {"1.9", 1, 1.9},
      {"-0.5e1", 0, -5.0},
      {"abc", 0, 0.0},
      {"- 1", 0, 0.0},
      {"99999999999999999999", std::numeric_limits<int64_t>::max(), 1e20},
      {"-99999999999999999999", std::numeric_limits<int64_t>::min(), -1e20},
  };
  for (const auto& c : cases) {
    // The integer reader stops at the point, so "-0.5e1" gives 0, while the double reader takes
    // the exponent and gives -5. Integers past the range of int64 clamp to its limits.
    EXPECT_EQ(text_numbers::integerValue(c.text), c.integer) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(text_numbers::doubleValue(c.text), c.number) << '"' << c.text << '"';
  }
}

}  // namespace gamehost

namespace gamehost {

TEST(TextNumbers, ReadAFlagAsThePlatformsBoolValue) {
  const struct {
    const char* text;
    bool value;
  } cases[] = {{"1", true},   {"Y", true},    {"yes", true}, {"T", true},  {"true", true}, {" \n+007", true},
               {"-1", true},  {"0009", true}, {"0", false},  {"00", false}, {"", false},   {"N", false},
               {"false", false}, {"+", false}, {"- 1", false}, {"x1", false}};
  // A flag is true for a leading y or t, as in "yes" and "Y", or for a nonzero integer. A sign
  // with no digit after it reads as zero, hence false.
  for (const auto& c : cases) EXPECT_EQ(text_numbers::boolValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace gamehost
