/*
 * Times one gamehost process from the moment it is spawned. The constructor stamps the clock
 * before starting the child, and both waits read the child's captured output for a log line, then
 * report seconds since that stamp. firstByteOfIndex also takes the port from the server's log line
 * and asks it for the page before stopping the clock.
 */
#include "bench/support/GamehostLaunch.h"

#include <cstdint>

#include "bench/support/Measure.h"

namespace bench {

using Clock = std::chrono::steady_clock;
using testing_support::ChildProcess;

namespace {

constexpr double kPatience = 60;  // seconds

}  // namespace

// spawned_ is declared before process_ in the class, so it is set first and the measured time
// includes starting the child.
GamehostLaunch::GamehostLaunch(const std::string& program, const std::vector<std::string>& arguments)
    : spawned_(Clock::now()), process_(program, arguments, {}, ChildProcess::Capture::OutputToo) {}

std::optional<double> GamehostLaunch::firstByteOfIndex() {
  const auto line = process_.waitForLine("start server success in port ([0-9]+)", kPatience);
  // Capture group 1 holds the port digits; for example, "start server success in port 8080" gives
  // 8080.
  if (!line || !bench::firstByteOfIndex(static_cast<std::uint16_t>(std::stoi((*line)[1])))) return std::nullopt;
  return secondsSinceSpawn();
}

std::optional<double> GamehostLaunch::logLine(const std::string& pattern) {
  if (!process_.waitForLine(pattern, kPatience)) return std::nullopt;
  return secondsSinceSpawn();
}

int GamehostLaunch::stop() { return process_.stop(); }

std::string GamehostLaunch::output() const { return process_.output(); }

double GamehostLaunch::secondsSinceSpawn() const {
  return std::chrono::duration<double>(Clock::now() - spawned_).count();
}

}  // namespace bench
