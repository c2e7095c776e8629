/*
 * Sends each log message to an installed sink or, when none is set, to standard error behind a
 * time and process stamp. One mutex serializes writing and replacing the sink.
 */
#include "Log.h"

#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

// Builds the prefix from the local time to the second, plus milliseconds from tv_usec / 1000, then
// the short program name and the process id in brackets.
std::string stamp() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
  char line[96];
  std::snprintf(line, sizeof line, "%s.%03ld %s[%d] ", date, static_cast<long>(now.tv_usec / 1000),
                program_invocation_short_name, static_cast<int>(getpid()));
  return line;
}

}  // namespace

void log(std::string_view message) {
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(std::string(message));
    return;
  }
  // Stamp, message and newline are joined into one string and written with a single fwrite, then
  // flushed, all under the lock.
  std::string line = stamp();
  line.append(message);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  currentSink() = std::move(sink);
}

}  // namespace platform
