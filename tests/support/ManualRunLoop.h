#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "tests/support/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TaskQueue.h"

namespace testing_support {

// The run loop of tests: time stands still until the test advances it. With a clock attached, that
// clock moves with the loop's time, so "seconds since 1970" and due times agree.
class ManualRunLoop final : public platform::RunLoop {
 public:
  explicit ManualRunLoop(std::shared_ptr<ManualClock> clock = nullptr);
  ~ManualRunLoop() override;

  TaskId after(double delaySeconds, Task task) override;
  void cancel(TaskId id) override;
  // Runs every task in time order, jumping time forward to each, until `quit` or nothing is left.
  void run() override;
  void quit() override;
  [[nodiscard]] double now() const override;

  // Runs every task due within `seconds` from now, in due order, then sets the time to now + seconds.
  void advance(double seconds);
  // Runs the tasks due now, including those they schedule for now.
  void runUntilIdle() { advance(0.0); }
  // For work that arrives from other threads: runs due tasks, waiting in real time for new ones,
  // until `done` holds or `realTimeoutSeconds` pass. Virtual time does not move. Answers `done()`.
  bool runUntil(const std::function<bool()>& done, double realTimeoutSeconds = 10.0);

  [[nodiscard]] bool hasPendingTasks() const { return !queue_.empty(); }

 private:
  void setTime(double time);

  platform::TaskQueue queue_;
  std::shared_ptr<ManualClock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable scheduled_;
  double now_ = 0.0;
  bool quit_ = false;
};

}  // namespace testing_support
