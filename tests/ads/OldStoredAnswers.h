#pragma once
#include <cstddef>
#include <string>

namespace testing_support {

// Stored answers as an earlier version kept them: the whole text as received, up to 8 MiB. One over
// 1 MiB reads as absent.
struct OldStoredAnswer {
  const char* name;
  std::size_t bytes;
  bool readable;
};
inline constexpr OldStoredAnswer kOldStoredAnswers[] = {
    {"exactly 1 MiB", 1 << 20, true}, {"a byte more", (1 << 20) + 1, false}, {"8 MiB", 8 << 20, false}};

// An answer whose last member is a text of spaces, `bytes` long in all; `start` ends where that member's
// name would begin.
inline std::string paddedAnswer(const std::string& start, std::size_t bytes) {
  const std::string open = start + R"("pad":")";
  return open + std::string(bytes - open.size() - 2, ' ') + "\"}";
}

}  // namespace testing_support
