// Unpacking the game archive: our zip layer against Info-ZIP's `unzip -P`, on the same archive, into
// an empty folder each time, in the same run. The archive is made by gamehost-pack's packer from a
// generated game of mixed text and incompressible files.
//
//   bench_unzip [--files N] [--mib M] [--runs R]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Deployment.h"
#include "bench/support/GeneratedGame.h"
#include "bench/support/Measure.h"
#include "core/archive/GameArchive.h"
#include "platform/foundation/Bundle.h"
#include "platform/zip/ZipArchive.h"
#include "tools/GamePacker.h"

namespace fs = std::filesystem;

namespace {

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
  const auto options = bench::Options::parse(argc, argv);
  const fs::path root = bench::temporaryFolder();
  const auto game = root / "game", bundle = root / "bundle", ours = root / "ours", theirs = root / "unzip";

  const size_t bytes = bench::GeneratedGame::write(game, options.files, options.mebibytes);
  bench::GeneratedGame::writeBundle(bundle);
  gamehost::GamePacker packer(deployment::kArchiveWord);
  const double packTime = bench::seconds([&] { return packer.pack(game, bundle).has_value(); }, "bench_unzip");
  const auto archive = bundle / "media" / "launch.storyboardc";
  const auto password = gamehost::GameArchive::password(platform::Bundle(bundle));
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
    const double a = bench::seconds(unpackOurs, "bench_unzip");
    const double b = bench::seconds(unpackTheirs, "bench_unzip");
    if (run < 0) continue;
    ourTimes.push_back(a);
    theirTimes.push_back(b);
    std::printf("run %d: zip layer %.3f s, unzip -P %.3f s\n", run + 1, a, b);
  }
  if (listing(ours) != listing(theirs)) {
    std::cerr << "bench_unzip: the two trees differ\n";
    return 1;
  }
  const double ourMedian = bench::median(ourTimes), theirMedian = bench::median(theirTimes);
  std::printf("median: zip layer %.3f s (%.0f MiB/s), unzip -P %.3f s (%.0f MiB/s)\n", ourMedian,
              bytes / 1048576.0 / ourMedian, theirMedian, bytes / 1048576.0 / theirMedian);
  std::printf("ratio zip layer / unzip: %.2f (below 1.00 is faster than unzip)\n", ourMedian / theirMedian);
  fs::remove_all(root);
  return 0;
}
