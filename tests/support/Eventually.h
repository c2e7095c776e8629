#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// For what other threads or processes do in their own time: polls `done` until it holds or the
// real-time limit has passed. Answers `done()`.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::steady_clock::duration limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace testing_support
