#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The main run loop: the thread that runs the system's own code. Work reaches it as tasks, each due
// at a moment of the loop's own time; tasks run one at a time, in order of due time, and tasks due at
// the same moment run in the order they were scheduled. Two backends share this interface: GLib's
// main context for the running program and a manual loop with a virtual clock for tests, so a test of
// "29 s later" advances time instead of sleeping.
//
// Scheduling and cancelling are thread-safe; the tasks themselves run on the loop's thread.
class RunLoop {
 public:
  using Task = std::function<void()>;
  using TaskId = std::uint64_t;

  virtual ~RunLoop() = default;

  // Runs the task on the loop after every task already due now.
  TaskId async(Task task) { return after(0.0, std::move(task)); }
  // Runs the task once `delaySeconds` of loop time have passed (negative counts as 0).
  virtual TaskId after(double delaySeconds, Task task) = 0;
  // Drops a task that has not started; unknown or finished ids are ignored.
  virtual void cancel(TaskId id) = 0;

  // Runs tasks until `quit`.
  virtual void run() = 0;
  virtual void quit() = 0;

  // The loop's own time in seconds (monotonic; the manual loop's is virtual).
  [[nodiscard]] virtual double now() const = 0;

  // The process's main loop. Until one is installed, a GLib loop on the default context is made. A
  // shared reference, so work handed over from another thread keeps the loop alive while it is handed
  // over, even when the main thread installs another loop at that moment.
  static std::shared_ptr<RunLoop> main();
  static void setMain(std::shared_ptr<RunLoop> loop);
};

}  // namespace platform
