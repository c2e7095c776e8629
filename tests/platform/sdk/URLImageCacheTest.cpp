// The URL image view's disk cache: its bound, its order of eviction, and links in and above it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "platform/sdk/URLImageCache.h"
#include "tests/support/TempDir.h"

using platform::URL;
using platform::URLImageCache;
using testing_support::TempDir;

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kLimit = 32 * kMiB;
// The largest body the view stores: four of them fill the cache.
constexpr std::size_t kLargest = 8 * kMiB;

URL address(int number) { return *URL::fromString("https://example.com/" + std::to_string(number) + ".png"); }

// Bytes that tell the address they were stored for.
std::string picture(int number, std::size_t size) {
  std::string bytes = std::to_string(number) + ":";
  bytes.resize(size, 'p');
  return bytes;
}

// Whether the cache answers exactly the picture stored for the address; a picture read counts as used.
bool holds(const URLImageCache& cache, int number, std::size_t size = kLargest) {
  return cache.read(address(number)) == picture(number, size);
}

// The bytes of the regular files in the folder: what the cache holds on disk.
std::size_t totalOf(const std::filesystem::path& folder) {
  std::size_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && !entry.is_symlink()) total += entry.file_size();
  }
  return total;
}

// Makes the file look last used `age` ago, without waiting that long.
void age(const std::filesystem::path& file, std::chrono::seconds age) {
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

// Fills the cache to its limit with the pictures 0 to 3, picture 0 last used longest ago.
void fillToTheLimit(const URLImageCache& cache) {
  for (int number = 0; number < 4; ++number) {
    ASSERT_TRUE(cache.write(address(number), picture(number, kLargest)));
    age(cache.fileFor(address(number)), std::chrono::hours(4 - number));
  }
}

struct EvictionCase {
  const char* name;
  std::optional<int> readBeforehand;
  int evicted;
  friend void PrintTo(const EvictionCase& item, std::ostream* out) { *out << item.name; }
};

class URLImageCacheEvictionTest : public ::testing::TestWithParam<EvictionCase> {
 protected:
  TempDir folder;
  URLImageCache cache{folder / "URLImageView"};
};

TEST_P(URLImageCacheEvictionTest, AWritePastTheLimitEvictsTheLeastRecentlyUsed) {
  const auto& c = GetParam();
  fillToTheLimit(cache);
  for (int number = 0; number < 4; ++number) {
    EXPECT_TRUE(std::filesystem::exists(cache.fileFor(address(number)))) << "within the limit: " << number;
  }
  if (c.readBeforehand) {
    EXPECT_TRUE(holds(cache, *c.readBeforehand));
  }

  ASSERT_TRUE(cache.write(address(4), picture(4, kLargest)));
  EXPECT_LE(totalOf(cache.folder()), kLimit);
  for (int number = 0; number <= 4; ++number) EXPECT_EQ(holds(cache, number), number != c.evicted) << number;
}

INSTANTIATE_TEST_SUITE_P(Cases, URLImageCacheEvictionTest,
                         ::testing::Values(EvictionCase{"OldestGoes", std::nullopt, 0},
                                           EvictionCase{"ARecentReadKeepsTheOldest", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files in the cache's folder that the cache did not name: a user's own, when Library/Caches/URLImageView
// is a link to a folder of theirs, or one put there by hand. They neither count nor go; the cache's own
// pictures, and a side file a crash left behind, are evicted as ever.
struct ForeignFilesCase {
  const char* name;
  bool folderIsALink;
  friend void PrintTo(const ForeignFilesCase& item, std::ostream* out) { *out << item.name; }
};

class URLImageCacheForeignFilesTest : public ::testing::TestWithParam<ForeignFilesCase> {};

TEST_P(URLImageCacheForeignFilesTest, AreNeitherCountedNorEvicted) {
  const auto& c = GetParam();
  TempDir place;
  const auto usersFolder = place / "Pictures";
  std::filesystem::create_directories(usersFolder);
  const URLImageCache cache(c.folderIsALink ? place / "URLImageView" : usersFolder);
  if (c.folderIsALink) std::filesystem::create_directory_symlink(usersFolder, cache.folder());
  const std::vector<std::string> usersFiles = {"holiday.jpg", "notes.txt", "IMG_0001.PNG", ".hidden",
                                               std::string(64, 'a') + ".tar.gz"};
  for (const auto& name : usersFiles) {
    testing_support::writeFile(usersFolder / name, picture(0, kLargest));
    age(usersFolder / name, std::chrono::hours(10));
  }
  fillToTheLimit(cache);
  const auto sideFile = cache.fileFor(address(9)).string() + ".Ab12Cd";
  testing_support::writeFile(sideFile, picture(9, kLargest));
  age(sideFile, std::chrono::hours(9));

  ASSERT_TRUE(cache.write(address(4), picture(4, kLargest)));
  for (const auto& name : usersFiles) EXPECT_TRUE(std::filesystem::exists(usersFolder / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(sideFile)) << "left by a crash: the cache's own";
  for (int number = 0; number <= 4; ++number) EXPECT_EQ(holds(cache, number), number != 0) << number;
}

INSTANTIATE_TEST_SUITE_P(Cases, URLImageCacheForeignFilesTest,
                         ::testing::Values(ForeignFilesCase{"InItsOwnFolder", false},
                                           ForeignFilesCase{"InAUsersFolderItsFolderLinksTo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link put where a picture belongs must neither hand out its target's bytes as a picture nor have
// them overwritten or touched, nor make a target that is missing.
TEST(URLImageCache, ALinkAtACachedFileIsNeitherReadNorWrittenThrough) {
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "a file of the user's" : "nothing");
    TempDir place;
    const URLImageCache cache(place / "URLImageView");
    const auto target = place / "target";
    const auto file = cache.fileFor(address(0));
    std::filesystem::create_directories(cache.folder());
    std::filesystem::create_symlink(target, file);
    testing_support::writeFile(target, "the user's own bytes");
    age(target, std::chrono::hours(1));
    const auto targetTime = std::filesystem::last_write_time(target);

    EXPECT_EQ(cache.read(address(0)), std::nullopt);
    EXPECT_FALSE(std::filesystem::is_symlink(file)) << "removed, so that the picture can be stored again";
    EXPECT_EQ(std::filesystem::last_write_time(target), targetTime);
    if (!targetExists) std::filesystem::remove(target);
    std::filesystem::create_symlink(target, file);
    EXPECT_TRUE(cache.write(address(0), "picture"));

    EXPECT_EQ(std::filesystem::exists(target), targetExists);
    if (targetExists) {
      EXPECT_EQ(testing_support::readFile(target), "the user's own bytes");
    }
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(cache.read(address(0)), "picture");
  }
}

// Users move Library/Caches to another disk with a link: the cache works as it does anywhere else.
TEST(URLImageCache, ACacheReachedThroughALinkedLibraryCachesWritesReadsAndEvicts) {
  TempDir place;
  std::filesystem::create_directories(place / "other-disk" / "Caches");
  std::filesystem::create_directories(place / "home" / "Library");
  std::filesystem::create_directory_symlink(place / "other-disk" / "Caches", place / "home" / "Library" / "Caches");
  ASSERT_TRUE(platform::Sandbox::setHome(place / "home"));
  const auto cache = URLImageCache::inCaches();

  fillToTheLimit(*cache);
  ASSERT_TRUE(cache->write(address(4), picture(4, kLargest)));
  EXPECT_TRUE(holds(*cache, 4));
  EXPECT_FALSE(cache->read(address(0)).has_value()) << "evicted";
  EXPECT_TRUE(holds(*cache, 1));
  EXPECT_LE(totalOf(place / "other-disk" / "Caches" / "URLImageView"), kLimit);
}

// Views write and read from workers, and a second launch on the same home evicts from the same
// folder: every read answers none or the bytes of its own address, and the bound holds at the end.
TEST(URLImageCache, ConcurrentWritersReadersAndEvictionsOnOneFolderKeepTheBound) {
  TempDir folder;
  const URLImageCache first(folder / "URLImageView");
  const URLImageCache second(folder / "URLImageView");
  constexpr int kWorkers = 4;
  constexpr int kSteps = 6;  // 48 MiB in all
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    workers.emplace_back([&, worker] {
      const URLImageCache& cache = worker % 2 == 0 ? first : second;
      for (int step = 0; step < kSteps; ++step) {
        const int number = worker * kSteps + step;
        EXPECT_TRUE(cache.write(address(number), picture(number, 2 * kMiB)));
        const int other = (number + kSteps) % (kWorkers * kSteps);
        if (const auto bytes = cache.read(address(other))) {
          EXPECT_TRUE(*bytes == picture(other, 2 * kMiB)) << "the bytes of another address, or half of them";
        }
        if (step % 3 == 2) cache.remove(address(other));
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_LE(totalOf(first.folder()), kLimit);
}

}  // namespace
