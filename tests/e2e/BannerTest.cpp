// The real program's banner road: the container shows network A's test banner under the game and keeps
// its show count in the keychain file of the home, where the next launch finds it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/GamehostTest.h"
#include "tests/support/CommaLocale.h"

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

// GTK makes the user's locale the program's at start: under a German locale the show window's start
// was written "1797118405,402199", which every later read took for the whole seconds alone.
TEST_F(Banner, TheShowWindowStartIsWrittenWithADecimalPointUnderACommaLocale) {
  const testing_support::CommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  auto run = launchServing();
  EXPECT_TRUE(run.process->waitForLine("banner显示成功", 60.0)) << run.process->output();
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
  const auto start = keychainItem("adShowTimeInterval_1");
  ASSERT_TRUE(start) << run.process->output();
  EXPECT_TRUE(std::regex_match(*start, std::regex("[0-9]+\\.[0-9]{6}"))) << *start;
}

}  // namespace
}  // namespace e2e
