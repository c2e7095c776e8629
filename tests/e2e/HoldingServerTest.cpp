// The real program against a maker's server that holds its answers, silent or dripping a byte now and
// then for two minutes. Ended as a desktop session ends it, the program is gone and the game's port
// free again within 10 s, long before the server lets go, so the next launch gets the port.
//
// The server's address is fixed in the build (by default a name that never resolves); the program
// reaches the stand-in as its HTTP proxy, which libcurl takes from "http_proxy".
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Deployment.h"
#include "tests/e2e/GamehostTest.h"
#include "tests/e2e/HeldPort.h"
#include "tests/support/Eventually.h"
#include "tests/support/MakerServerStandIn.h"

namespace e2e {
namespace {

using testing_support::MakerServerStandIn;
using Fault = MakerServerStandIn::Fault;
using testing_support::eventually;

constexpr double kExitSeconds = 10.0;

struct HoldingCase {
  const char* name;
  Fault fault;
  friend void PrintTo(const HoldingCase& item, std::ostream* out) { *out << item.name; }
};

class HoldingServer : public GamehostTest, public testing::WithParamInterface<HoldingCase> {
 protected:
  void SetUp() override {
    if (!std::string_view(deployment::kServerBase).starts_with("http://")) {
      GTEST_SKIP() << "a proxy stands in only for an http server";
    }
    for (const char* op :
         {MakerServerStandIn::kConfiguration, MakerServerStandIn::kHouseAds, MakerServerStandIn::kRecommendApp}) {
      standIn.setFault(op, GetParam().fault);
    }
  }

  // The stand-in as the proxy of every address but the game's own.
  [[nodiscard]] std::vector<std::string> throughStandIn() const {
    return {"http_proxy=" + standIn.baseAddress(), "no_proxy=127.0.0.1,localhost", "NO_PROXY=127.0.0.1,localhost"};
  }

  // Launches, waits until the stand-in holds the request of `op`, then sends SIGTERM.
  void terminateWhileHolding(const char* op) {
    auto run = launch(throughStandIn());
    ASSERT_TRUE(run.port) << run.process->output();
    ASSERT_TRUE(eventually([&] { return standIn.answered(op) > 0; }, std::chrono::seconds(30)))
        << op << " was never asked for\n"
        << run.process->output();
    ::kill(run.process->pid(), SIGTERM);
    const auto status = run.process->waitFor(kExitSeconds);
    if (!status) run.process->stop(SIGKILL);
    ASSERT_TRUE(status) << "still running " << kExitSeconds << " s after SIGTERM, holding " << op << ":\n"
                        << run.process->output();
    EXPECT_EQ(*status, 0) << run.process->output();
    const HeldPort port(*run.port);
    EXPECT_TRUE(port.held()) << "the game's port " << *run.port << " is still taken";
  }

  MakerServerStandIn standIn{deployment::kSignKey};
};

TEST_P(HoldingServer, SigtermEndsTheProgramWithinTenSecondsAndFreesTheGamesPort) {
  // The first launch asks for the configuration, whose answer a queue of its own waits for.
  terminateWhileHolding(MakerServerStandIn::kConfiguration);
  if (HasFatalFailure()) return;
  // The second asks for the recommended application too, on a worker of the global queue.
  terminateWhileHolding(MakerServerStandIn::kRecommendApp);
}

INSTANTIATE_TEST_SUITE_P(E2e, HoldingServer,
                         testing::Values(HoldingCase{"Silent", Fault::Silent}, HoldingCase{"Dripping", Fault::Drip}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
