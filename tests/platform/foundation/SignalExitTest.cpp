#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "platform/foundation/SignalExit.h"
#include "tests/support/Eventually.h"

namespace platform {
namespace {

// The pipe on which the child's quit request reaches its main thread, which then ends in order.
int orderedExit[2] = {-1, -1};

void endInOrder() {
  const char byte = 0;
  static_cast<void>(::write(orderedExit[1], &byte, 1));
}
void hangOnExit() {}

struct SignalCase {
  const char* title;
  int signal;
  SignalExit::QuitRequest quit;  // none: the loop does not run yet
  std::chrono::milliseconds deadline;
  int status;  // the process's exit status
  friend void PrintTo(const SignalCase& item, std::ostream* out) { *out << item.title; }
};

class SignalExitTest : public testing::TestWithParam<SignalCase> {};

// Each case runs in a child process, which the signal ends. Its main thread waits for the ordered exit
// for ever, as a launch may wait on a lock.
TEST_P(SignalExitTest, EndsTheProcess) {
  ASSERT_EQ(::pipe(orderedExit), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    SignalExit::install(GetParam().deadline);
    if (GetParam().quit) SignalExit::loopRuns(GetParam().quit);
    ::kill(::getpid(), GetParam().signal);
    char byte = 0;
    while (::read(orderedExit[0], &byte, 1) != 1) {
    }
    ::_exit(0);
  }
  ::close(orderedExit[0]);
  ::close(orderedExit[1]);
  std::optional<int> status;
  const bool ended = testing_support::eventually([&] {
    int raw = 0;
    if (::waitpid(child, &raw, WNOHANG) != child) return false;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw) + 1000;  // killed: not ours
    return true;
  });
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ASSERT_TRUE(ended) << "the signal did not end the process";
  EXPECT_EQ(status, GetParam().status);
}

// Waiting out a deadline would take real time, so the hung exit is given none.
constexpr auto kNone = std::chrono::milliseconds(0);

INSTANTIATE_TEST_SUITE_P(
    Moments, SignalExitTest,
    testing::Values(SignalCase{"SigtermBeforeTheLoopRuns", SIGTERM, nullptr, SignalExit::kDeadline, 128 + SIGTERM},
                    SignalCase{"SigintBeforeTheLoopRuns", SIGINT, nullptr, SignalExit::kDeadline, 128 + SIGINT},
                    SignalCase{"SigtermOnceTheLoopRunsEndsInOrder", SIGTERM, endInOrder, SignalExit::kDeadline, 0},
                    SignalCase{"SigtermWhenTheOrderedExitHangsEndsAtTheDeadline", SIGTERM, hangOnExit, kNone,
                               128 + SIGTERM}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace platform
