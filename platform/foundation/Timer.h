#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "RunLoop.h"

namespace platform {

// A one-shot run-loop timer on the main loop. The loop keeps a scheduled timer alive until it fires
// or is invalidated, and with it whatever its block holds.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Block = std::function<void()>;

  static std::shared_ptr<Timer> scheduledTimer(double intervalSeconds, Block block);

  // Stops a timer that has not fired and releases its block; harmless afterwards.
  void invalidate();
  [[nodiscard]] bool isValid() const;

 private:
  explicit Timer(Block block) : block_(std::move(block)) {}
  void fire();

  mutable std::mutex mutex_;
  Block block_;
  RunLoop::TaskId task_ = 0;
  bool valid_ = true;
};

}  // namespace platform
