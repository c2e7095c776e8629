#include <gtest/gtest.h>

#include "platform/http/ByteRanges.h"
#include "platform/http/HttpDate.h"

using platform::ByteRange;
using platform::parseByteRanges;

TEST(ByteRanges, ValidItemsSortedByStart) {
  struct Case {
    const char* header;
    std::vector<ByteRange> ranges;
  };
  const Case cases[] = {
      {"bytes=0-99", {{0, 99}}},
      {"bytes=999-999", {{999, 999}}},
      {"bytes=990-", {{990, 999}}},
      {"bytes=-10", {{990, 999}}},
      {"bytes=-1000", {{0, 999}}},
      {"bytes=42", {{42, 42}}},
      {" BYTES = 0-0 , 2 - 3 ", {{0, 0}, {2, 3}}},
      {"bytes=500-599,0-9", {{0, 9}, {500, 599}}},
      {"bytes=0-9,10-19", {{0, 9}, {10, 19}}},
      {"bytes=-1,0-0", {{0, 0}, {999, 999}}},
  };
  for (const auto& c : cases) {
    auto ranges = parseByteRanges(c.header, 1000);
    ASSERT_TRUE(ranges) << c.header;
    EXPECT_EQ(*ranges, c.ranges) << c.header;
  }
}

TEST(ByteRanges, AnyInvalidItemOrOverlapIgnoresTheHeader) {
  for (const char* header : {
           "bytes=1000-",      // starts at the length
           "bytes=0-1000",     // ends past the body
           "bytes=10-9",       // backwards
           "bytes=-1001",      // more than the body
           "bytes=-0",         // an empty suffix
           "bytes=1000",       // a lone byte past the end
           "bytes=0-10,5-20",  // overlapping
           "bytes=5-20,0-5",   // overlapping once sorted
           "bytes=1-1,1-1",    // the same byte twice
           "bytes=0-1,",       // empty item
           "bytes=",           // no items
           "bytes=a-b",        // not numbers
           "bytes=+1-2",       // a sign
           "bytes=0-99999999999999999999999",
           "items=0-1",  // another unit
           "0-1",        // no unit
       }) {
    EXPECT_FALSE(parseByteRanges(header, 1000)) << header;
  }
  EXPECT_FALSE(parseByteRanges("bytes=0-0", 0));
  EXPECT_FALSE(parseByteRanges("bytes=-0", 0));
}

TEST(HttpDate, EnglishNamesInGmt) {
  EXPECT_EQ(platform::httpDate(784111777.0), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(platform::httpDate(1'800'000'000.9), "Fri, 15 Jan 2027 08:00:00 GMT");
}
