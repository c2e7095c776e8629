#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/foundation/Random.h"

TEST(Random, ReplacedSourceGivesItsNumbersAndTheKernelsComesBack) {
  std::vector<std::uint32_t> script = {7, 0xFFFFFFFFu, 1};
  std::size_t at = 0;
  platform::Random::setSource([&] { return script[at++]; });
  for (const auto expected : script) EXPECT_EQ(platform::Random::next(), expected);

  platform::Random::setSource(nullptr);
  // Every bit takes both values over a thousand draws (a 31-bit or constant source would not).
  std::uint32_t ones = 0;
  std::uint32_t zeros = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t value = platform::Random::next();
    ones |= value;
    zeros |= ~value;
  }
  EXPECT_EQ(ones, 0xFFFFFFFFu);
  EXPECT_EQ(zeros, 0xFFFFFFFFu);
  EXPECT_EQ(at, script.size()) << "the replaced source is no longer asked";
}
