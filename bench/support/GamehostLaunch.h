#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace bench {

// One run of a gamehost program, timed from its spawn: its output is read for log lines, and its
// server is asked for the game page as a browser would.
class GamehostLaunch {
 public:
  GamehostLaunch(const std::string& program, const std::vector<std::string>& arguments);

  // Seconds from the spawn to the first byte of the answer to GET /index.html, once the server
  // logged its port; none when it did not start or did not answer within a minute.
  std::optional<double> firstByteOfIndex();
  // Seconds from the spawn to a log line matching `pattern`, read after the lines already matched.
  std::optional<double> logLine(const std::string& pattern);
  // Ends the program with SIGTERM and answers its exit status.
  int stop();
  [[nodiscard]] std::string output() const;

 private:
  [[nodiscard]] double secondsSinceSpawn() const;

  std::chrono::steady_clock::time_point spawned_;
  testing_support::ChildProcess process_;
};

}  // namespace bench
