// The stand-in for the maker's server as a program, for running the demo by hand:
//
//   build/bin/maker-stand-in [PORT]
//   cmake -S . -B build -DGAMEHOST_SERVER_BASE=http://127.0.0.1:PORT && ./scripts/run-demo.sh
//
// It signs with the build's key, logs every request and runs until interrupted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Deployment.h"
#include "tests/support/MakerServerStandIn.h"

int main(int argc, char** argv) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the server's threads start, so only sigwait hears them

  const auto port = static_cast<std::uint16_t>(argc > 1 ? std::atoi(argv[1]) : 8765);
  testing_support::MakerServerStandIn standIn(deployment::kSignKey, {.port = port});
  standIn.setEcho(true);
  std::cout << "maker stand-in at " << standIn.baseAddress() << std::endl;

  int signal = 0;
  sigwait(&stop, &signal);
  return 0;
}
