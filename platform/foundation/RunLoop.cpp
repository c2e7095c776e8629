#include "RunLoop.h"

#include <atomic>

#include "GLibRunLoop.h"

namespace platform {
namespace {

// Never destroyed: background work may still hand a task to the main loop while static objects are
// torn down; the task is then never run.
std::shared_ptr<RunLoop>& installed() {
  static auto* loop = new std::shared_ptr<RunLoop>();
  return *loop;
}

}  // namespace

std::shared_ptr<RunLoop> RunLoop::main() {
  auto loop = std::atomic_load(&installed());
  if (loop) return loop;
  auto made = std::static_pointer_cast<RunLoop>(std::make_shared<GLibRunLoop>());
  std::shared_ptr<RunLoop> expected;
  if (std::atomic_compare_exchange_strong(&installed(), &expected, made)) return made;
  return expected;
}

void RunLoop::setMain(std::shared_ptr<RunLoop> loop) { std::atomic_store(&installed(), std::move(loop)); }

}  // namespace platform
