// Blurring and scaling a 2048 × 2048 photograph: the kit's image operations against ImageMagick's
// `convert`, on the same picture, in the same run.
//
//   bench_image [--runs R]
//
// convert works on files, so its time includes starting up and reading the picture. It reads
// ImageMagick's own uncompressed format (.mpc) and writes nothing (null:); the same command without the
// operation is measured too, and subtracting it gives convert's time for the operation alone, which is
// what the kit's time (on a picture already in memory) is compared with. Beside the kit's time it prints
// the peak memory the operation added; wide blurs, which work on a shrunk copy, get a table of their own.
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Measure.h"
#include "uikit/TQImage.h"

namespace fs = std::filesystem;

namespace {

// The ImageMagick of the bootstrap, not a wrapper earlier on the PATH.
constexpr const char* kConvert = "/usr/bin/convert";

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

struct Operation {
  std::string name;
  std::string convertArguments;
  std::function<bool(const platform::Image&)> ours;
};

struct Figures {
  double ours, oursMebibytes, convert;
};

Figures measure(const Operation& operation, const platform::Image& photo, const fs::path& input,
                const fs::path& output, int runs) {
  const std::string command = std::string(kConvert) + " '" + input.string() + "' " + operation.convertArguments +
                              " '" + output.string() + "'";
  std::vector<double> ours, oursMemory, theirs;
  for (int i = -1; i < runs; ++i) {  // run -1 warms caches and is not counted
    const bench::Usage a = bench::usage([&] { return operation.ours(photo); }, "bench_image");
    const double b = bench::seconds([&] { return run(command); }, "bench_image");
    if (i < 0) continue;
    ours.push_back(a.seconds);
    oursMemory.push_back(a.addedMebibytes);
    theirs.push_back(b);
  }
  return {bench::median(ours), bench::median(oursMemory), bench::median(theirs)};
}

double mebibytes(double pixels) { return pixels * 4.0 / (1024.0 * 1024.0); }

// Blurs wide enough to run on a shrunk copy, where the memory they add is the point: the kit alone
// (convert takes many seconds at these radii), its time and the peak it adds beside its result's size.
void measureWideBlurs(const platform::Image& photo, int runs) {
  struct WideBlur {
    const char* name;
    std::shared_ptr<platform::Image> picture;
    double radius;
  };
  const WideBlur blurs[] = {
      {"2048 x 2048, radius 100", nullptr, 100},
      {"4000 x 4000, radius 100", gamehost::TQImage::imageWithScaledToSize(photo, {4000, 4000}), 100},
      {"10 x 10, radius 2500", gamehost::TQImage::imageWithScaledToSize(photo, {10, 10}), 2500},
  };
  std::printf("\n%-24s %9s %12s %12s %14s\n", "wide blur (kit alone)", "time", "peak added", "result",
              "peak / result");
  for (const auto& blur : blurs) {
    const platform::Image& picture = blur.picture ? *blur.picture : photo;
    std::vector<double> times, memory;
    for (int i = -1; i < runs; ++i) {
      const bench::Usage usage = bench::usage(
          [&] { return gamehost::TQImage::imageWithGaussianBlurByRadius(picture, blur.radius) != nullptr; },
          "bench_image");
      if (i < 0) continue;
      times.push_back(usage.seconds);
      memory.push_back(usage.addedMebibytes);
    }
    const double side = picture.size().width * picture.scale() + 2 * std::ceil(3 * blur.radius);
    const double result = mebibytes(side * side);
    const double added = bench::median(memory);
    std::printf("%-24s %8.3fs %8.0f MiB %8.0f MiB %14.2f\n", blur.name, bench::median(times), added, result,
                added / result);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A fixed threshold keeps glibc from raising it after a large block is freed: every large block is then
  // mapped afresh and returned when freed, so each run's peak counts all it allocates instead of reusing
  // what an earlier run left in the heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  const auto options = bench::Options::parse(argc, argv);
  const fs::path root = bench::temporaryFolder();
  const auto png = root / "photo.png", mpc = root / "photo.mpc";
  const fs::path discard = "null:";
  const std::string source = (fs::path(IMAGE_FIXTURES) / "face.png").string();
  if (!run(std::string(kConvert) + " '" + source + "' -resize 2048x2048! '" + png.string() + "'") ||
      !run(std::string(kConvert) + " '" + png.string() + "' '" + mpc.string() + "'")) {
    std::fprintf(stderr, "bench_image: %s could not make the 2048 x 2048 photograph\n", kConvert);
    return 1;
  }
  const auto loaded = platform::Image::imageWithContentsOfFile(png);
  if (!loaded) {
    std::fprintf(stderr, "bench_image: %s\n", loaded.error().description.c_str());
    return 1;
  }
  const platform::Image& photo = *loaded.value();
  std::printf("photograph: 2048 x 2048 (face.png upscaled); %d counted runs each, medians\n\n", options.runs);

  const Operation readOnly{"read alone", "", [](const platform::Image&) { return true; }};
  const double reading = measure(readOnly, photo, mpc, discard, options.runs).convert;
  std::printf("convert starting and reading the picture alone: %.3f s\n\n", reading);

  const std::vector<Operation> operations = {
      {"blur radius 10", "-blur 0x10",
       [](const platform::Image& image) { return gamehost::TQImage::imageWithGaussianBlurByRadius(image, 10) != nullptr; }},
      {"scale to half", "-resize 1024x1024",
       [](const platform::Image& image) {
         return gamehost::TQImage::imageWithScaledToSize(image, {1024, 1024}) != nullptr;
       }},
      {"scale to double", "-resize 4096x4096",
       [](const platform::Image& image) {
         return gamehost::TQImage::imageWithScaledToSize(image, {4096, 4096}) != nullptr;
       }},
  };
  std::printf("%-16s %9s %12s %13s %15s %16s\n", "operation", "ours", "ours' peak", "convert", "convert op",
              "ours/convert op");
  for (const auto& operation : operations) {
    const Figures figures = measure(operation, photo, mpc, discard, options.runs);
    const double convertOperation = figures.convert - reading;
    std::printf("%-16s %8.3fs %8.0f MiB %12.3fs %14.3fs", operation.name.c_str(), figures.ours,
                figures.oursMebibytes, figures.convert, convertOperation);
    // On a busy machine the operation can vanish in the noise of starting and reading.
    if (convertOperation > 0.01) {
      std::printf(" %16.2f\n", figures.ours / convertOperation);
    } else {
      std::printf(" %16s\n", "(in the noise)");
    }
  }
  std::printf("\n(below 1.00: the kit is faster; \"convert op\" is convert's time less its reading alone;\n"
              " \"peak\" is the most memory an operation added while it ran, its result included)\n");
  measureWideBlurs(photo, options.runs);
  fs::remove_all(root);
  return 0;
}
