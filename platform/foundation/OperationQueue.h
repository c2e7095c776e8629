#pragma once
#include <functional>
#include <memory>

namespace platform {

// "A new operation queue": a serial worker made for one job. Operations run one after another on its
// own thread. The worker outlives the queue object until its queued operations have run, so the last
// reference may be dropped from inside an operation.
class OperationQueue {
 public:
  using Operation = std::function<void()>;

  OperationQueue();
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  void addOperation(Operation operation);
  // Blocks until every operation added so far has run. Not from inside an operation.
  void waitUntilAllOperationsAreFinished();

 private:
  struct State;
  static void work(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

}  // namespace platform
