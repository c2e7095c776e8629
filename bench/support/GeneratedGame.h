#pragma once
#include <cstddef>
#include <filesystem>

namespace bench {

// A generated game of the size the benchmarks use, and a bundle to pack it into.
class GeneratedGame {
 public:
  // Writes `files` files of about `mebibytes` MiB in all, plus index.html, under `game`: four fifths
  // script-like text, one fifth incompressible files holding two thirds of the bytes, in about 640
  // folders. Answers the bytes written. The same sizes give the same game on every run.
  static size_t write(const std::filesystem::path& game, int files, int mebibytes);
  // Info.plist and ad.bin, the inputs of the archive password.
  static void writeBundle(const std::filesystem::path& bundle);
};

}  // namespace bench
