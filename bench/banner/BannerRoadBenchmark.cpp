// The banner road's cost at start-up: two gamehost programs, one built without the ad mediation
// ("old") and one with it ("new"), launched in turn on the same bundle; for each launch the time from
// the spawn to the first byte of index.html and to the page's first paint (the demo page posts
// "firstPaint" after its second animation frame and the host logs kFirstPaintLine).
//
//   bench_banner --old PROGRAM --new PROGRAM --bundle DIR [--runs N]
//
// It needs a display; bench/banner/run.sh builds both programs and runs it under xvfb-run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/support/GamehostLaunch.h"
#include "bench/support/Measure.h"
#include "shell/TQWebview.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "bench_banner";

[[noreturn]] void fail(const std::string& why) {
  std::cerr << kProgram << ": " << why << "\n";
  std::exit(1);
}

struct Arguments {
  std::string oldProgram, newProgram;
  fs::path bundle;
  int runs = 10;

  static Arguments parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i + 1 < argc; i += 2) {
      const std::string name = argv[i], value = argv[i + 1];
      if (name == "--old")
        arguments.oldProgram = value;
      else if (name == "--new")
        arguments.newProgram = value;
      else if (name == "--bundle")
        arguments.bundle = value;
      else if (name == "--runs")
        arguments.runs = std::atoi(value.c_str());
      else
        fail("unknown option " + name);
    }
    if (arguments.oldProgram.empty() || arguments.newProgram.empty() || arguments.bundle.empty() || arguments.runs < 1)
      fail("usage: bench_banner --old PROGRAM --new PROGRAM --bundle DIR [--runs N]");
    return arguments;
  }
};

struct Times {
  double firstByte = 0, firstPaint = 0;
};

// One program with a home and data folders of its own, kept from launch to launch as a player's are:
// the first launch (the uncounted warm-up) unpacks the game, the counted ones are later launches.
// WebKit's and the font cache's folders follow the XDG variables, which the old program does not
// point into its home.
class Contender {
 public:
  Contender(std::string program, const fs::path& folder) : program_(std::move(program)), folder_(folder) {}

  Times launch(const fs::path& bundle) const {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
      ::setenv(name, (folder_ / name).c_str(), 1);
    }
    bench::GamehostLaunch gamehost(program_, {"--bundle", bundle.string(), "--home", (folder_ / "home").string()});
    const auto firstByte = gamehost.firstByteOfIndex();
    if (!firstByte) fail(program_ + " did not start its server or did not answer:\n" + gamehost.output());
    const auto firstPaint = gamehost.logLine(gamehost::TQWebview::kFirstPaintLine);
    if (!firstPaint) fail(program_ + " did not log the first paint:\n" + gamehost.output());
    if (gamehost.stop() != 0) fail(program_ + " did not end cleanly:\n" + gamehost.output());
    return {*firstByte, *firstPaint};
  }

 private:
  std::string program_;
  fs::path folder_;
};

struct Figures {
  std::vector<double> firstByte, firstPaint;

  void add(const Times& times) {
    firstByte.push_back(times.firstByte);
    firstPaint.push_back(times.firstPaint);
  }
};

void report(const char* what, const std::vector<double>& olds, const std::vector<double>& news) {
  const double old = bench::median(olds), now = bench::median(news);
  std::printf("%-26s old %.3f s, new %.3f s, ratio new / old %.3f\n", what, old, now, now / old);
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = Arguments::parse(argc, argv);
  if (!fs::is_regular_file(arguments.bundle / "Info.plist")) fail("no bundle at " + arguments.bundle.string());
  const fs::path root = bench::temporaryFolder();
  const Contender oldOne(arguments.oldProgram, root / "old"), newOne(arguments.newProgram, root / "new");

  Figures olds, news;
  for (int run = -1; run < arguments.runs; ++run) {  // run -1 unpacks into the homes and is not counted
    const Times old = oldOne.launch(arguments.bundle);
    const Times now = newOne.launch(arguments.bundle);
    if (run < 0) continue;
    olds.add(old);
    news.add(now);
    std::printf("run %2d: first byte old %.3f s, new %.3f s; first paint old %.3f s, new %.3f s\n", run + 1,
                old.firstByte, now.firstByte, old.firstPaint, now.firstPaint);
  }
  std::printf("medians of %d later launches each, from the spawn:\n", arguments.runs);
  report("first byte of index.html:", olds.firstByte, news.firstByte);
  report("first paint of the page:", olds.firstPaint, news.firstPaint);
  fs::remove_all(root);
  return 0;
}
