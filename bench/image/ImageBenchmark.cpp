// Blurring and scaling a 2048 × 2048 photograph: the kit's image operations against ImageMagick's
// `convert`, on the same picture, in the same run.
//
//   bench_image [--runs R]
//
// convert works on files, so its time includes starting up and reading the picture. It reads
// ImageMagick's own uncompressed format (.mpc) and writes nothing (null:); the same command without the
// operation is measured too, and subtracting it gives convert's time for the operation alone, which is
// what the kit's time (on a picture already in memory) is compared with.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
  double ours, convert;
};

Figures measure(const Operation& operation, const platform::Image& photo, const fs::path& input,
                const fs::path& output, int runs) {
  const std::string command = std::string(kConvert) + " '" + input.string() + "' " + operation.convertArguments +
                              " '" + output.string() + "'";
  std::vector<double> ours, theirs;
  for (int i = -1; i < runs; ++i) {  // run -1 warms caches and is not counted
    const double a = bench::seconds([&] { return operation.ours(photo); }, "bench_image");
    const double b = bench::seconds([&] { return run(command); }, "bench_image");
    if (i < 0) continue;
    ours.push_back(a);
    theirs.push_back(b);
  }
  return {bench::median(ours), bench::median(theirs)};
}

}  // namespace

int main(int argc, char** argv) {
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
  std::printf("%-16s %9s %13s %15s %16s\n", "operation", "ours", "convert", "convert op", "ours/convert op");
  for (const auto& operation : operations) {
    const Figures figures = measure(operation, photo, mpc, discard, options.runs);
    const double convertOperation = figures.convert - reading;
    std::printf("%-16s %8.3fs %12.3fs %14.3fs", operation.name.c_str(), figures.ours, figures.convert, convertOperation);
    // On a busy machine the operation can vanish in the noise of starting and reading.
    if (convertOperation > 0.01) {
      std::printf(" %16.2f\n", figures.ours / convertOperation);
    } else {
      std::printf(" %16s\n", "(in the noise)");
    }
  }
  std::printf("\n(below 1.00: the kit is faster; \"convert op\" is convert's time less its reading alone)\n");
  fs::remove_all(root);
  return 0;
}
