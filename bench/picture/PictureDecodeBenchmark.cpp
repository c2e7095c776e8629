// The worst picture within the limits of outside pictures (a progressive JPEG of 4096 x 4096 pixels and
// 100 scans) decoded through the shared decode pool, against GdkPixbuf's plain decode of the same file
// and ImageMagick's `convert`, in the same run; then twenty views asking for it at once, through the
// pool and as twenty threads of their own, as loads were made before the pool.
//
//   bench_picture_decode [--runs R]
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Measure.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/PictureDecodePool.h"
#include "platform/sdk/URLImageView.h"

namespace fs = std::filesystem;
using platform::PictureDecodePool;

namespace {

constexpr const char* kConvert = "/usr/bin/convert";
constexpr int kSide = 4096;
constexpr int kScans = 100;
constexpr int kViews = 20;

std::string bytesOf(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text.push_back(static_cast<char>(byte));
  return text;
}

std::string segment(int marker, const std::string& contents) {
  const std::size_t length = contents.size() + 2;
  return bytesOf({0xFF, marker, int(length >> 8), int(length & 0xFF)}) + contents;
}

// Grey, one component; every scan the same DC scan of one bit a block, each a pass over the picture.
std::string worstJpeg() {
  std::string jpeg = bytesOf({0xFF, 0xD8});
  jpeg += segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
  jpeg += segment(0xC2, bytesOf({8, kSide >> 8, kSide & 0xFF, kSide >> 8, kSide & 0xFF, 1, 1, 0x11, 0}));
  jpeg += segment(0xC4, bytesOf({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::string data(kSide / 8 * kSide / 8 / 8, '\0');
  for (int scan = 0; scan < kScans; ++scan) jpeg += segment(0xDA, bytesOf({1, 1, 0, 0, 0, 0})) + data;
  return jpeg + bytesOf({0xFF, 0xD9});
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int threadsNow() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  }
  return 0;
}

// The most threads the process had while `work` ran.
int peakThreads(const std::function<void()>& work) {
  std::atomic<bool> done = false;
  std::atomic<int> peak = threadsNow();
  std::thread sampler([&] {
    while (!done) {
      peak = std::max(peak.load(), threadsNow() - 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  work();
  done = true;
  sampler.join();
  return peak;
}

struct PoolOutcome {
  int shown = 0;
  double workerCpu = 0;
};

// `views` tickets for one address on the pool, each decode as the URL image view decodes: within the
// limits and the job's checks. Runs the main loop until every view has its answer.
PoolOutcome throughThePool(PictureDecodePool& pool, const std::string& bytes, int views) {
  PoolOutcome outcome;
  std::atomic<double> cpu = 0;
  int answered = 0;
  std::vector<std::unique_ptr<PictureDecodePool::Ticket>> tickets;
  const auto main = platform::RunLoop::main();
  for (int view = 0; view < views; ++view) {
    tickets.push_back(pool.want(
        "worst.jpg",
        [&](PictureDecodePool::Job& job) {
          const double start = threadCpuSeconds();
          auto image = platform::Image::imageWithDataWithin(bytes, platform::URLImageView::kMaxPictureSide,
                                                            [&job] { return job.shouldStop(); });
          cpu = threadCpuSeconds() - start;
          return std::optional<PictureDecodePool::Picture>(image ? image.value() : nullptr);
        },
        [&](const PictureDecodePool::Picture& picture) {
          if (picture) ++outcome.shown;
          if (++answered == views) main->quit();
        }));
  }
  main->run();
  outcome.workerCpu = cpu;
  return outcome;
}

// As loads were made before the pool: each on a thread of its own, decoding to the end.
int threadPerLoad(const std::string& bytes, int views) {
  std::atomic<int> shown = 0;
  std::vector<std::thread> threads;
  for (int view = 0; view < views; ++view) {
    threads.emplace_back([&] {
      if (platform::Image::imageWithDataWithin(bytes, platform::URLImageView::kMaxPictureSide)) ++shown;
    });
  }
  for (auto& thread : threads) thread.join();
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  const auto options = bench::Options::parse(argc, argv);
  const fs::path root = bench::temporaryFolder();
  const fs::path file = root / "worst.jpg";
  const std::string bytes = worstJpeg();
  std::ofstream(file, std::ios::binary) << bytes;
  std::printf(
      "picture: progressive JPEG, %d x %d, %d scans, %zu bytes; budget %.1f s of CPU a decode; "
      "%d counted runs, medians\n\n",
      kSide, kSide, kScans, bytes.size(), std::chrono::duration<double>(PictureDecodePool::kDefaultBudget).count(),
      options.runs);

  PictureDecodePool pool;
  std::vector<double> poolWall, poolCpu, plain, convert;
  int shown = 0;
  for (int i = -1; i < options.runs; ++i) {  // run -1 warms caches and is not counted
    PoolOutcome outcome;
    const double wall = bench::seconds(
        [&] {
          outcome = throughThePool(pool, bytes, 1);
          return true;
        },
        "bench_picture_decode");
    const double gdk = bench::seconds(
        [&] {
          GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
          if (pixbuf) g_object_unref(pixbuf);
          return pixbuf != nullptr;
        },
        "bench_picture_decode");
    const std::string command = std::string(kConvert) + " '" + file.string() + "' null:";
    const double magick = bench::seconds([&] { return std::system(command.c_str()) == 0; }, "bench_picture_decode");
    if (i < 0) continue;
    poolWall.push_back(wall);
    poolCpu.push_back(outcome.workerCpu);
    plain.push_back(gdk);
    convert.push_back(magick);
    shown += outcome.shown;
  }
  const double ours = bench::median(poolWall);
  std::printf("%-44s %9s %9s\n", "decode", "wall", "ours/it");
  std::printf("%-44s %8.3fs %9s   (worker CPU %.3f s; shown %d of %d)\n", "pool, budget 3 s (ours)", ours, "",
              bench::median(poolCpu), shown, options.runs);
  std::printf("%-44s %8.3fs %9.2f\n", "gdk_pixbuf_new_from_file, whole, no budget", bench::median(plain),
              ours / bench::median(plain));
  std::printf("%-44s %8.3fs %9.2f\n", "convert FILE null:, no budget", bench::median(convert),
              ours / bench::median(convert));

  std::printf("\n%d views asking for the picture at once\n", kViews);
  std::printf("%-28s %9s %10s %9s %7s\n", "", "wall", "peak", "threads", "shown");
  const int before = threadsNow();
  PoolOutcome outcome;
  int poolThreads = 0;
  const bench::Usage pooled = bench::usage(
      [&] {
        poolThreads = peakThreads([&] { outcome = throughThePool(pool, bytes, kViews); });
        return true;
      },
      "bench_picture_decode");
  std::printf("%-28s %8.3fs %6.0f MiB %5d->%-3d %7d\n", "pool (ours)", pooled.seconds, pooled.addedMebibytes, before,
              poolThreads, outcome.shown);
  int separateThreads = 0;
  int separateShown = 0;
  const bench::Usage separate = bench::usage(
      [&] {
        separateThreads = peakThreads([&] { separateShown = threadPerLoad(bytes, kViews); });
        return true;
      },
      "bench_picture_decode");
  std::printf("%-28s %8.3fs %6.0f MiB %5d->%-3d %7d\n", "a thread a load, no budget", separate.seconds,
              separate.addedMebibytes, before, separateThreads, separateShown);
  fs::remove_all(root);
  return 0;
}
