/*
 * Gives the benchmarks shared helpers: paired option parsing, wall-clock timing that ends the
 * program on a failed run, memory readings from /proc, medians, a loopback HTTP probe and a
 * temporary folder.
 */
#include "bench/support/Measure.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace bench {

Options Options::parse(int argc, char** argv) {
  Options options;
  // Arguments are read in pairs. An unknown name skips its value, a lone trailing argument is
  // ignored, and a value that is not a number reads as 0.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (name == "--files")
      options.files = value;
    else if (name == "--mib")
      options.mebibytes = value;
    else if (name == "--runs")
      options.runs = value;
  }
  return options;
}

double seconds(const std::function<bool()>& work, const char* program) {
  const auto start = std::chrono::steady_clock::now();
  if (!work()) {
    std::cerr << program << ": a run failed\n";
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// A size line of /proc/self/status ("VmRSS:", "VmHWM:") in bytes; 0 when it cannot be read.
double statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // strtod skips the spaces and stops at " kB", so "VmRSS:   2048 kB" gives 2097152 bytes.
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + field.size(), nullptr) * 1024.0;  // kB
  }
  return 0;
}

}  // namespace

Usage usage(const std::function<bool()>& work, const char* program) {
  const double before = statusBytes("VmRSS:");
  // Writing 5 resets VmHWM to the present resident size, so the peak read afterwards reflects only
  // this work.
  std::ofstream("/proc/self/clear_refs") << "5";
  const double time = seconds(work, program);
  const double peak = statusBytes("VmHWM:");
  return {time, std::max(0.0, peak - before) / (1024.0 * 1024.0)};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // With an even count this takes the upper of the two middle values; with four values it takes
  // index 2.
  return values[values.size() / 2];
}

bool firstByteOfIndex(std::uint16_t port) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Until the server listens, connect fails. A fresh socket is made for each try, 200 µs apart.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) {
      const std::string request = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
      char byte = 0;
      // MSG_NOSIGNAL turns a closed peer into an error rather than a SIGPIPE that would end the
      // benchmark. Only one byte is read, since the first byte is all that is timed.
      const bool answered = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0 && ::recv(fd, &byte, 1, 0) == 1;
      ::close(fd);
      return answered;
    }
    ::close(fd);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

std::filesystem::path temporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gamehost-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why the pattern is kept in a mutable string.
  return mkdtemp(pattern.data());
}

}  // namespace bench
