#include <gtest/gtest.h>

#include <limits>

#include "core/TQFunction.h"
#include "tests/core/ShanghaiClock.h"

namespace gamehost {

using TQFunctionDateFormat = ShanghaiClock;

TEST_F(TQFunctionDateFormat, RelativeTextsByThreshold) {
  // Thirty days after a moment that is just after midnight in Shanghai and still the day before in UTC.
  const double now = kShanghaiJustAfterMidnight + 2'592'000;
  clock_->set(now);
  const struct {
    double secondsAgo;
    const char* text;
  } cases[] = {
      {-3600, "刚刚"},  {0, "刚刚"},         {59, "刚刚"},          {59.9, "刚刚"},
      {60, "1分钟前"},  {3599, "59分钟前"},  {3600, "1小时前"},     {86399, "23小时前"},
      {86400, "1天前"}, {2591999, "29天前"}, {2591999.9, "29天前"}, {2592000, "2026-12-11"},
  };
  for (const auto& c : cases) EXPECT_EQ(TQFunction::dateFormat(now - c.secondsAgo), c.text) << c.secondsAgo;
}

TEST_F(TQFunctionDateFormat, OddMomentsFallIntoTheRows) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  clock_->set(kShanghaiJustAfterMidnight);
  EXPECT_EQ(TQFunction::dateFormat(std::numeric_limits<double>::quiet_NaN()), "刚刚");
  EXPECT_EQ(TQFunction::dateFormat(kInfinity), "刚刚");
  EXPECT_EQ(TQFunction::dateFormat(0), "1970-01-01");  // 08:00 in Shanghai
  EXPECT_EQ(TQFunction::dateFormat(-8 * 3600 - 1), "1969-12-31");
  EXPECT_FALSE(TQFunction::dateFormat(-kInfinity).empty());  // far past: beyond 32 bits, still a date
}

}  // namespace gamehost
