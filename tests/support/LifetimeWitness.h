#pragma once

namespace testing_support {

// Held by a callback's captures alone, it raises a flag that lives outside the callback when those
// captures are destroyed. A callback that reads the flag (a global, not a capture) learns whether its
// own captures are still alive without touching them.
class LifetimeWitness {
 public:
  explicit LifetimeWitness(bool& gone) : gone_(&gone) { *gone_ = false; }
  ~LifetimeWitness() { *gone_ = true; }
  LifetimeWitness(const LifetimeWitness&) = delete;
  LifetimeWitness& operator=(const LifetimeWitness&) = delete;

 private:
  bool* gone_;
};

}  // namespace testing_support
