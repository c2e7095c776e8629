// The real program's limit of open descriptors: a server at the usual soft limit of 1,024 runs out
// long before the system would.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "tests/e2e/GamehostTest.h"

namespace e2e {
namespace {

using OpenFileLimitTest = GamehostTest;

// The soft and hard limit of open files of a process, as /proc shows them.
std::pair<std::string, std::string> openFileLimits(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (!line.starts_with("Max open files")) continue;
    std::istringstream words(line.substr(std::string("Max open files").size()));
    std::pair<std::string, std::string> softAndHard;
    words >> softAndHard.first >> softAndHard.second;
    return softAndHard;
  }
  return {};
}

TEST_F(OpenFileLimitTest, TheSoftLimitIsRaisedToTheHardOne) {
  rlimit inherited{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &inherited), 0);
  if (inherited.rlim_max <= 512) GTEST_SKIP() << "the hard limit leaves nothing to raise";
  rlimit lowered = inherited;
  lowered.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  auto run = launch();  // the program inherits the lowered limit
  setrlimit(RLIMIT_NOFILE, &inherited);
  ASSERT_TRUE(run.port) << run.process->output();

  const auto [soft, hard] = openFileLimits(run.process->pid());
  EXPECT_EQ(hard, inherited.rlim_max == RLIM_INFINITY ? "unlimited" : std::to_string(inherited.rlim_max));
  EXPECT_EQ(soft, hard);
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
}

}  // namespace
}  // namespace e2e
