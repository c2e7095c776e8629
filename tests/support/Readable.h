#pragma once
#include <gtest/gtest.h>

#include "platform/foundation/Result.h"

namespace testing_support {

// What a read answered; a read that failed fails the test.
template <typename Value>
Value readable(const platform::Result<Value>& read) {
  if (read) return read.value();
  ADD_FAILURE() << "read failed: " << read.error().description;
  return Value{};
}

}  // namespace testing_support
