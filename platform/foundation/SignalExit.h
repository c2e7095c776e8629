#pragma once
#include <chrono>

namespace platform {

// Ends the process on SIGINT and SIGTERM at any moment of its life. The handler only writes the
// signal's number to a pipe, which a thread of its own reads. Until the run loop runs, the launch may
// wait on something outside the process (another launch's lock, a busy database), so the thread ends
// the process at once, with 128 + the signal as a shell reports it. Once the loop runs it asks the loop
// to quit, and ends the process itself when the ordered exit has not ended it by the deadline. Ending
// at once loses nothing: the stores write in transactions and files are replaced by rename.
//
// The signals stay unblocked in every thread: a child started from a thread inherits its mask, and the
// web process or a URL handler started with them blocked would ignore them itself.
class SignalExit {
 public:
  // Hands the quit request to the run loop. It runs on the signal thread, so it only schedules; a plain
  // function rather than a closure, as it may run while static objects are torn down at exit.
  using QuitRequest = void (*)();

  static constexpr std::chrono::milliseconds kDeadline{2000};

  // Installs the handlers and starts the thread: the first thing `main` does, once.
  static void install(std::chrono::milliseconds deadline = kDeadline);
  // From now on a signal asks through `quit` rather than ending the process at once. Called by the
  // first task the run loop runs.
  static void loopRuns(QuitRequest quit);
};

}  // namespace platform
