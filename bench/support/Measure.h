#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace bench {

// The options every benchmark here takes: the generated game's size and the number of counted runs.
struct Options {
  int files = 2000;
  int mebibytes = 50;
  int runs = 5;

  // --files N --mib M --runs R, each optional.
  static Options parse(int argc, char** argv);
};

// Seconds that `work` took; ends the program when it answers false.
double seconds(const std::function<bool()>& work, const char* program);
double median(std::vector<double> values);

// The time that `work` took and the most memory it added: the peak resident size while it ran (Linux's
// VmHWM, brought down to the present size first by writing 5 to /proc/self/clear_refs) less the resident
// size before it. The memory reads 0 where /proc cannot be read or written.
struct Usage {
  double seconds;
  double addedMebibytes;
};
Usage usage(const std::function<bool()>& work, const char* program);
// Whether the server on the loopback port answered GET /index.html with at least one byte, trying
// to connect for up to a minute while nothing listens yet.
bool firstByteOfIndex(std::uint16_t port);
// A fresh folder under the system's temporary directory.
std::filesystem::path temporaryFolder();

}  // namespace bench
