// Reading JSON through the depth-limited reader, which the ad configuration and the house ads go
// through, against the library's plain parse of the same text, in the same run: 8 MiB of empty objects
// in one array, and a configuration of 100,000 entries.
//
//   bench_json [--mib M] [--entries N] [--runs R]
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/Measure.h"
#include "core/TQString.h"

namespace {

constexpr const char* kProgram = "bench_json";

int intOption(int argc, char** argv, const std::string& name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == name) return std::atoi(argv[i + 1]);
  }
  return fallback;
}

// "[{},{},...]" of at most the given size.
std::string emptyObjects(size_t bytes) {
  std::string text = "[{}";
  while (text.size() + 4 <= bytes) text += ",{}";
  return text + "]";
}

// A configuration answer as the maker's server sends it, its entries alternating between the two
// networks' entries of the demo's ad.bin.
std::string configuration(int entries) {
  std::string text = R"({"result":0,"ad":[)";
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(i);
    if (i) text += ',';
    if (i % 2) {
      text += R"({"type":2,"appKey":"demo)" + n + R"(","pid":")" + n + R"(","zIndex":1,"percent":50,"limit":0})";
    } else {
      text += R"({"type":1,"appKey":"","pid":"ca-app-pub-0000000000000000/)" + n +
              R"(","zIndex":2,"percent":50,"limit":20})";
    }
  }
  return text + "]}";
}

// Both ways, alternately, after one uncounted warm-up of each; the value each made is freed within
// its time, as a caller's would be.
void compare(const char* name, const std::string& text, int runs) {
  if (gamehost::TQString::objectValue(text) != nlohmann::json::parse(text)) {
    std::fprintf(stderr, "%s: the reader and the plain parse disagree on %s\n", kProgram, name);
    std::exit(1);
  }
  std::vector<double> ours, plain;
  for (int run = 0; run <= runs; ++run) {
    const double a = bench::seconds([&] { return gamehost::TQString::objectValue(text).has_value(); }, kProgram);
    const double b = bench::seconds([&] { return !nlohmann::json::parse(text).is_discarded(); }, kProgram);
    if (run == 0) continue;
    ours.push_back(a);
    plain.push_back(b);
  }
  const double a = bench::median(ours), b = bench::median(plain);
  std::printf("  %-40s reader %7.3f s   json::parse %7.3f s   ratio %.2f\n", name, a, b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  const int mebibytes = intOption(argc, argv, "--mib", 8);
  const int entries = intOption(argc, argv, "--entries", 100'000);
  const int runs = intOption(argc, argv, "--runs", 5);

  const auto objects = emptyObjects(static_cast<size_t>(mebibytes) << 20);
  const auto answer = configuration(entries);
  std::printf("medians of %d runs:\n", runs);
  compare(("[{},{},...], " + std::to_string(objects.size()) + " bytes").c_str(), objects, runs);
  compare((std::to_string(entries) + " entries, " + std::to_string(answer.size()) + " bytes").c_str(), answer, runs);
  return 0;
}
