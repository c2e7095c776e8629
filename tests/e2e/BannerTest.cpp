// The real program's banner road: the container shows network A's test banner under the game and keeps
// its show count in the keychain file of the home, where the next launch finds it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GamehostTest.h"

namespace e2e {
namespace {

class Banner : public GamehostTest {};

TEST_F(Banner, EachShowIsCountedInTheKeychainAndTheNextLaunchCountsOn) {
  for (const char* expected : {"1", "2"}) {
    auto run = launchServing();
    EXPECT_TRUE(run.process->waitForLine("banner显示成功", 60.0)) << run.process->output();
    // "展示号" logs the count before the show that it announces.
    const auto shown = run.process->waitForLine("展示号:([0-9]+)", 10.0);
    ASSERT_TRUE(shown) << run.process->output();
    EXPECT_EQ(std::stoi((*shown)[1]) + 1, std::stoi(expected)) << run.process->output();
    EXPECT_EQ(run.terminate(), 0) << run.process->output();
    EXPECT_EQ(keychainItem("adShowCount_1"), expected) << run.process->output();
    EXPECT_TRUE(keychainItem("adShowTimeInterval_1")) << "the show window has started";
  }
}

}  // namespace
}  // namespace e2e
