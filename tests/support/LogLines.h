/*
 * Gathers the log lines written while one of these lives: the constructor installs a sink
 * appending to `lines`, the destructor sets the sink to null, and `any` tests whether some line
 * contains a text.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"

namespace testing_support {

// The log lines written while it lives.
struct LogLines {
  LogLines() {
    platform::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { platform::setLogSink(nullptr); }
  // Copies are deleted because the sink captures `this`, so every line goes to this one object.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  [[nodiscard]] bool any(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.find(part) != line.npos; });
  }
  std::vector<std::string> lines;
};

}  // namespace testing_support
