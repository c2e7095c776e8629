#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/settings/TQSettingRecode.h"
#include "tests/core/settings/SettingsHome.h"

namespace gamehost {

using SettingsConcurrency = SettingsHome;

// Each write opens its own connection, so the two threads meet only in the file's lock; the busy
// retry must let every write through.
TEST_F(SettingsConcurrency, TwoThreadsWritingDifferentNamesLoseNothing) {
  TQSettingRecode::load();
  constexpr int kWrites = 200;
  auto writer = [](const std::string& prefix) {
    for (int i = 0; i < kWrites; ++i) TQSettingRecode::set(prefix + std::to_string(i), std::to_string(i));
  };
  std::thread main(writer, "ads_");
  std::thread background(writer, "myAdInfo_");
  main.join();
  background.join();
  int missing = 0;
  for (const std::string prefix : {"ads_", "myAdInfo_"}) {
    for (int i = 0; i < kWrites; ++i) {
      if (TQSettingRecode::getSet(prefix + std::to_string(i)) != std::to_string(i)) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace gamehost
