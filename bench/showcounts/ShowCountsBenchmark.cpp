// Making a banner container for a large ad configuration: the container reads the show window and
// count of every entry's type from the keychain file and starts the windows that have run out, on the
// main thread, before the first banner. Timed for entries of one type and of all-different types, on
// a first launch (an empty keychain: every window starts) and a later one (every window runs), against
// the sqlite3 shell running the same reads and writes on a file of its own, in the same run.
//
//   bench_show_counts [--entries N] [--runs R]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdServices.h"
#include "ads/KeychainStamp.h"
#include "ads/PlatformAdKeychain.h"
#include "ads/TQAdView.h"
#include "bench/support/Measure.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "bench_show_counts";
constexpr const char* kAccount = "com.example.bench";

struct Scenario {
  const char* name;
  bool allDifferent;
};

struct Figures {
  std::vector<double> firstOurs, firstShell, laterOurs, laterShell;
};

int entriesOption(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--entries") return std::atoi(argv[i + 1]);
  }
  return 100'000;
}

// The services of a container that has no adapter kind to start: only the choice and the keychain
// work are timed.
gamehost::AdServices servicesFor(int entries, bool allDifferent) {
  auto infoService = std::make_shared<gamehost::TQAdInfoService>();
  for (int i = 0; i < entries; ++i) {
    infoService->infos().push_back(gamehost::TQAdInfo::initWithRemoteDictionary(
        nlohmann::json{{"type", allDifferent ? i + 1 : 1}, {"limit", 20}, {"zIndex", i % 7}}));
  }
  return {infoService, std::make_shared<gamehost::PlatformAdKeychain>(kAccount),
          std::make_shared<gamehost::AdAdapterRegistry>(), nullptr, nullptr};
}

bool makeContainer(const gamehost::AdServices& services) {
  const auto container = gamehost::TQAdView::initWithType(gamehost::TQAdView::kBannerType,
                                                          gamehost::TQAdView::kBottomCentre, nullptr, services);
  return container && services.infoService->infos().front()->showCount() == 0;
}

std::vector<int> typesOf(int entries, bool allDifferent) {
  std::vector<int> types;
  for (int i = 0; i < (allDifferent ? entries : 1); ++i) types.push_back(i + 1);
  return types;
}

// What the container asks of SQLite, as statements for the shell: every type's two items read in one
// transaction, then, on a first launch, every window started in another.
std::string shellScript(const std::vector<int>& types, bool startWindows) {
  std::string script =
      "CREATE TABLE IF NOT EXISTS items (account TEXT NOT NULL, service TEXT NOT NULL, value TEXT NOT NULL, "
      "PRIMARY KEY (account, service)) WITHOUT ROWID;\nBEGIN;\n";
  const std::string select = std::string("SELECT value FROM items WHERE account = '") + kAccount + "' AND service = '";
  for (const int type : types) {
    for (const char* item : {"adShowTimeInterval_", "adShowCount_"}) script += select + item + std::to_string(type) + "';\n";
  }
  script += "COMMIT;\n";
  if (!startWindows) return script;
  const std::string now = gamehost::keychain_stamp::text(platform::Clock::current().secondsSince1970());
  script += "BEGIN IMMEDIATE;\n";
  const std::string insert = std::string("INSERT INTO items (account, service, value) VALUES ('") + kAccount + "', '";
  for (const int type : types) {
    script += insert + "adShowTimeInterval_" + std::to_string(type) + "', '" + now +
              "') ON CONFLICT (account, service) DO UPDATE SET value = excluded.value;\n";
    script += insert + "adShowCount_" + std::to_string(type) +
              "', '0') ON CONFLICT (account, service) DO UPDATE SET value = excluded.value;\n";
  }
  return script + "COMMIT;\n";
}

bool runShell(const fs::path& database, const fs::path& script) {
  const std::string command = "sqlite3 '" + database.string() + "' < '" + script.string() + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}

long rowsIn(const fs::path& database) {
  const std::string command = "sqlite3 '" + database.string() + "' 'SELECT count(*) FROM items'";
  FILE* pipe = popen(command.c_str(), "r");
  long rows = -1;
  if (pipe && std::fscanf(pipe, "%ld", &rows) != 1) rows = -1;
  if (pipe) pclose(pipe);
  return rows;
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void printRow(const char* launch, const std::vector<double>& ours, const std::vector<double>& shell) {
  const double a = bench::median(ours), b = bench::median(shell);
  std::printf("  %-36s container %7.3f s   sqlite3 shell %7.3f s   ratio %.2f\n", launch, a, b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  const int entries = entriesOption(argc, argv);
  const int runs = bench::Options::parse(argc, argv).runs;
  const fs::path root = bench::temporaryFolder();

  for (const Scenario scenario : {Scenario{"of one type", false}, Scenario{"of all-different types", true}}) {
    const auto services = servicesFor(entries, scenario.allDifferent);
    const auto types = typesOf(entries, scenario.allDifferent);
    const fs::path readScript = root / "read.sql", startScript = root / "start.sql";
    writeText(readScript, shellScript(types, false));
    writeText(startScript, shellScript(types, true));

    Figures figures;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up and is not counted
      const fs::path home = root / (std::string(scenario.allDifferent ? "different-" : "one-") + std::to_string(run));
      if (!platform::Sandbox::setHome(home)) return 1;
      const fs::path keychain = home / "Library" / "Keychain.db", shellFile = home / "shell.db";
      const double firstOurs = bench::seconds([&] { return makeContainer(services); }, kProgram);
      const double laterOurs = bench::seconds([&] { return makeContainer(services); }, kProgram);
      const double firstShell = bench::seconds([&] { return runShell(shellFile, startScript); }, kProgram);
      const double laterShell = bench::seconds([&] { return runShell(keychain, readScript); }, kProgram);
      if (rowsIn(keychain) != 2L * static_cast<long>(types.size()) || rowsIn(shellFile) != rowsIn(keychain)) {
        std::fprintf(stderr, "%s: the container and the shell left different items\n", kProgram);
        return 1;
      }
      if (run == 0) continue;
      figures.firstOurs.push_back(firstOurs);
      figures.laterOurs.push_back(laterOurs);
      figures.firstShell.push_back(firstShell);
      figures.laterShell.push_back(laterShell);
    }
    std::printf("%d entries %s (%zu types), medians of %d runs:\n", entries, scenario.name, types.size(), runs);
    printRow("first launch (every window starts)", figures.firstOurs, figures.firstShell);
    printRow("later launch (every window runs)", figures.laterOurs, figures.laterShell);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}
