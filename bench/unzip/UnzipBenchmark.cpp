// Unpacking the game archive: our zip layer against Info-ZIP's `unzip -P`, on the same archive, into
// an empty folder each time, in the same run. The archive is made by gamehost-pack's packer from a
// generated game of mixed text and incompressible files.
//
//   bench_unzip [--files N] [--mib M] [--runs R]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "Deployment.h"
#include "platform/foundation/Bundle.h"
#include "platform/zip/ZipArchive.h"
#include "shell/GameArchive.h"
#include "tools/GamePacker.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int files = 2000;
  int mebibytes = 50;
  int runs = 5;
};

Options parse(int argc, char** argv) {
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

// Script-like text that deflates about as well as a game's code and markup does.
std::string text(std::mt19937& random, size_t size) {
  static const char* words[] = {
      "function", "var",    "return", "this.", "sprite", "update(", "draw(", "ctx.", "if (", "} else {",
      "width",    "height", "x +=",   "y -=",  "score",  "level",   ";\n",   "  ",   "0.5",  "=="};
  std::string out;
  while (out.size() < size) out += words[random() % std::size(words)], out += ' ';
  out.resize(size);
  return out;
}

std::string noise(std::mt19937& random, size_t size) {
  std::string out(size, '\0');
  for (auto& byte : out) byte = static_cast<char>(random());
  return out;
}

// A fifth of the files are incompressible (images, sounds) and hold two thirds of the bytes.
size_t writeGame(const fs::path& game, const Options& options) {
  std::mt19937 random(2024);
  const size_t total = static_cast<size_t>(options.mebibytes) << 20;
  const int binaries = options.files / 5;
  const int texts = options.files - binaries;
  size_t written = 0;
  for (int i = 0; i < options.files; ++i) {
    const bool binary = i < binaries;
    const size_t mean = binary ? total * 2 / 3 / binaries : total / 3 / texts;
    const size_t size = mean / 2 + random() % (mean + 1);
    const auto folder = game / (binary ? "assets" : "src") / ("part" + std::to_string(i % 40)) / std::to_string(i % 7);
    fs::create_directories(folder);
    std::ofstream(folder / ("file" + std::to_string(i) + (binary ? ".png" : ".js")), std::ios::binary)
        << (binary ? noise(random, size) : text(random, size));
    written += size;
  }
  std::ofstream(game / "index.html") << "<!doctype html><title>bench</title>\n";
  return written;
}

void writeBundle(const fs::path& bundle) {
  fs::create_directories(bundle);
  std::ofstream(bundle / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleExecutable</key><string>gamehost</string></dict></plist>)";
  std::ofstream(bundle / "ad.bin") << R"({"result":0,"ad":[]})";
}

double seconds(const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
  if (!work()) {
    std::cerr << "bench_unzip: a run failed\n";
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Every file's path and size under `folder`, to check that both unpackers made the same tree.
std::vector<std::pair<std::string, uintmax_t>> listing(const fs::path& folder) {
  std::vector<std::pair<std::string, uintmax_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.emplace_back(entry.path().lexically_relative(folder), entry.file_size());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  std::string pattern = (fs::temp_directory_path() / "gamehost-bench-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  const auto game = root / "game", bundle = root / "bundle", ours = root / "ours", theirs = root / "unzip";

  const size_t bytes = writeGame(game, options);
  writeBundle(bundle);
  GamePacker packer(deployment::kArchiveWord);
  const double packTime = seconds([&] { return packer.pack(game, bundle).has_value(); });
  const auto archive = bundle / "media" / "launch.storyboardc";
  const auto password = GameArchive::password(platform::Bundle(bundle));
  std::printf("game: %d files, %.1f MiB; archive %.1f MiB, packed in %.2f s\n", options.files + 1, bytes / 1048576.0,
              fs::file_size(archive) / 1048576.0, packTime);

  const auto unpackOurs = [&] {
    platform::ZipArchive zip;
    const bool done = zip.open(archive, password) && zip.extractAll(ours);
    zip.close();
    return done;
  };
  const std::string command = "unzip -q -P " + password + " '" + archive.string() + "' -d '" + theirs.string() + "'";
  const auto unpackTheirs = [&] { return std::system(command.c_str()) == 0; };

  std::vector<double> ourTimes, theirTimes;
  for (int run = -1; run < options.runs; ++run) {  // run -1 warms the page cache and is not counted
    fs::remove_all(ours);
    fs::remove_all(theirs);
    const double a = seconds(unpackOurs);
    const double b = seconds(unpackTheirs);
    if (run < 0) continue;
    ourTimes.push_back(a);
    theirTimes.push_back(b);
    std::printf("run %d: zip layer %.3f s, unzip -P %.3f s\n", run + 1, a, b);
  }
  if (listing(ours) != listing(theirs)) {
    std::cerr << "bench_unzip: the two trees differ\n";
    return 1;
  }
  const double ourMedian = median(ourTimes), theirMedian = median(theirTimes);
  std::printf("median: zip layer %.3f s (%.0f MiB/s), unzip -P %.3f s (%.0f MiB/s)\n", ourMedian,
              bytes / 1048576.0 / ourMedian, theirMedian, bytes / 1048576.0 / theirMedian);
  std::printf("ratio zip layer / unzip: %.2f (below 1.00 is faster than unzip)\n", ourMedian / theirMedian);
  fs::remove_all(root);
  return 0;
}
