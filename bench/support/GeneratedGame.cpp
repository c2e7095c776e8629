/*
 * Writes a repeatable fake game. One fixed-seed Mersenne Twister, drawn from in the same order
 * each run, sets every file's size and contents, so the same arguments give the same tree. Text
 * files are built from a small word list and binary files from random bytes.
 */
#include "bench/support/GeneratedGame.h"

#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace bench {
namespace {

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

}  // namespace

size_t GeneratedGame::write(const fs::path& game, int files, int mebibytes) {
  std::mt19937 random(2024);
  const size_t total = static_cast<size_t>(mebibytes) << 20;
  const int binaries = files / 5;
  const int texts = files - binaries;
  size_t written = 0;
  for (int i = 0; i < files; ++i) {
    const bool binary = i < binaries;
    // With the defaults of 2000 files and 50 MiB, there are 400 binaries averaging 87381 bytes and
    // 1600 texts averaging 10922 bytes.
    const size_t mean = binary ? total * 2 / 3 / binaries : total / 3 / texts;
    // The size falls between mean/2 and mean/2 + mean, so it averages about the mean.
    const size_t size = mean / 2 + random() % (mean + 1);
    const auto folder = game / (binary ? "assets" : "src") / ("part" + std::to_string(i % 40)) / std::to_string(i % 7);
    fs::create_directories(folder);
    std::ofstream(folder / ("file" + std::to_string(i) + (binary ? ".png" : ".js")), std::ios::binary)
        << (binary ? noise(random, size) : text(random, size));
    written += size;
  }
  // index.html is not counted in the returned byte total.
  std::ofstream(game / "index.html") << "<!doctype html><title>bench</title>\n";
  return written;
}

void GeneratedGame::writeBundle(const fs::path& bundle) {
  fs::create_directories(bundle);
  std::ofstream(bundle / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleExecutable</key><string>gamehost</string></dict></plist>)";
  std::ofstream(bundle / "ad.bin") << R"({"result":0,"ad":[]})";
}

}  // namespace bench
