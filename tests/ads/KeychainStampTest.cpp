#include "ads/KeychainStamp.h"

#include <gtest/gtest.h>

#include "tests/ads/AdTestWorld.h"

namespace gamehost {

namespace {

// Texts that the reading of a double takes for a number that is not finite, or that is out of range.
constexpr const char* kNotFinite[] = {"nan", "-nan", "NAN", "inf", "-inf", "infinity", "1e400", "-1e400"};

}  // namespace

// "nan" and "inf" were read as those numbers: a cache stamped so stayed fresh for ever.
TEST(KeychainStampTest, ATimeThatIsNotAFiniteNumberReadsAsNoTimeAndHasExpired) {
  testing_support::AdTestWorld world;
  for (const char* text : kNotFinite) {
    EXPECT_EQ(keychain_stamp::value(std::string(text)), 0.0) << text;
    world.keychain->items["adsKeyTimeInterval"] = text;
    EXPECT_TRUE(keychain_stamp::hasExpired(*world.keychain, "adsKeyTimeInterval")) << text;
  }
  EXPECT_EQ(keychain_stamp::value(std::string("1800000000.250000")), 1'800'000'000.25);
}

TEST(KeychainStampTest, ATimeThatCouldNotBeReadHasNotExpired) {
  testing_support::AdTestWorld world;
  world.storeTime("myAdTimeInterval", 3 * 3600.0);
  EXPECT_TRUE(keychain_stamp::hasExpired(*world.keychain, "myAdTimeInterval"));
  world.keychain->unreadable = {"myAdTimeInterval"};
  EXPECT_FALSE(keychain_stamp::read(*world.keychain, "myAdTimeInterval").ok());
  EXPECT_FALSE(keychain_stamp::hasExpired(*world.keychain, "myAdTimeInterval"));
}

}  // namespace gamehost
