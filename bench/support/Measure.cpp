#include "bench/support/Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace bench {

Options Options::parse(int argc, char** argv) {
  Options options;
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

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::filesystem::path temporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gamehost-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

}  // namespace bench
