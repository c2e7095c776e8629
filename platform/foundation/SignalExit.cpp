#include "platform/foundation/SignalExit.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// Lock-free atomics only: the handler reads them, and the thread may still read them while static
// objects are torn down.
std::atomic<int> writeEnd{-1};
std::atomic<SignalExit::QuitRequest> quitRequest{nullptr};

void onSignal(int signal) {
  const int saved = errno;
  const auto number = static_cast<unsigned char>(signal);
  static_cast<void>(::write(writeEnd.load(), &number, 1));
  errno = saved;
}

// The first signal decides; later ones only fill the pipe. `_exit`, not `exit`: the other threads run
// on, and static objects must not be torn down under them.
[[noreturn]] void watch(int readEnd, std::chrono::milliseconds deadline) {
  unsigned char signal = 0;
  while (::read(readEnd, &signal, 1) != 1) {
    // Only an interrupted read ends without a byte: the write end stays open for the process's life.
  }
  if (const auto quit = quitRequest.load()) {
    quit();
    std::this_thread::sleep_for(deadline);
  }
  ::_exit(128 + signal);
}

}  // namespace

void SignalExit::install(std::chrono::milliseconds deadline) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  // A full pipe must not block the handler; the first signal is in it already.
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  try {
    std::thread(watch, ends[0], deadline).detach();
  } catch (const std::system_error&) {
    // Without the thread the signals keep their default action, which ends the process as well.
    ::close(ends[0]);
    ::close(ends[1]);
    return;
  }
  writeEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}

void SignalExit::loopRuns(QuitRequest quit) { quitRequest = quit; }

}  // namespace platform
