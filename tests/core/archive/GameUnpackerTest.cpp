#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/archive/GameUnpacker.h"
#include "platform/foundation/FileDescriptor.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileLocks.h"
#include "tests/support/GameTree.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipEntries.h"

namespace gamehost {

using testing_support::eventually;
using testing_support::FileTree;
using testing_support::readTree;
using testing_support::someoneWaitsForTheLockOn;
using testing_support::TempDir;
using testing_support::writeFile;
using testing_support::ZipEntry;

namespace {

constexpr const char* kPassword = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kFolder = "AB19-825F-FECBAA85-AC66";

const std::vector<ZipEntry> kGame = {{"index.html", AE_IFREG, "page"}, {"js/game.js", AE_IFREG, "script"}};
// The lock that keeps two launches from unpacking at once stays beside the game folder.
const std::string kLock = std::string(kFolder) + ".lock";
// The caches folder once kGame is in place, and nothing else.
const FileTree kUnpacked = {
    {kLock, ""},
    {std::string(kFolder) + "/", ""},
    {std::string(kFolder) + "/index.html", "page"},
    {std::string(kFolder) + "/js/", ""},
    {std::string(kFolder) + "/js/game.js", "script"},
};

class GameUnpackerTest : public testing::Test {
 protected:
  [[nodiscard]] platform::Result<void> unpack(const std::vector<ZipEntry>& entries,
                                              const std::string& password = kPassword) {
    testing_support::writeZipEntries(archive, entries, password);
    return GameUnpacker(folder).unpack(archive, kPassword);
  }

  TempDir dir;
  std::filesystem::path archive = dir / "launch.storyboardc";
  std::filesystem::path caches = dir / "caches";
  std::filesystem::path folder = caches / kFolder;
  std::filesystem::path side = caches / (std::string(kFolder) + ".unpacking");
};

TEST_F(GameUnpackerTest, UnpacksIntoAMissingOrAnEmptyFolder) {
  std::filesystem::create_directories(caches);
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), kUnpacked);

  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(GameUnpacker(folder).folderIsEmpty());
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), kUnpacked);
  EXPECT_FALSE(GameUnpacker(folder).folderIsEmpty());
}

// A launch killed while unpacking leaves the side folder behind; it must not leak into the game.
TEST_F(GameUnpackerTest, SideFolderLeftByAnEarlierLaunchIsRemoved) {
  writeFile(side / "index.html", "half of an older game");
  writeFile(side / "stale.txt", "from a killed launch");
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), kUnpacked);

  writeFile(side / "stale.txt", "from a killed launch");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(unpack(kGame, "another password"));
  EXPECT_EQ(readTree(caches), (FileTree{{kLock, ""}}));
}

// The folder may have been filled by another launch while this one waited for the lock.
TEST_F(GameUnpackerTest, AFilledGameFolderIsLeftAsItIs) {
  const FileTree filled = {{kLock, ""}, {std::string(kFolder) + "/", ""}, {std::string(kFolder) + "/kept.txt", "kept"}};
  writeFile(folder / "kept.txt", "kept");
  EXPECT_TRUE(unpack(kGame));
  EXPECT_EQ(readTree(caches), filled);
}

// What the game folder and the caches hold before a failing unpack, and what makes it fail.
struct FailureCase {
  const char* title;
  std::vector<ZipEntry> entries;
  std::string password;
  FileTree before;  // in the caches folder
  friend void PrintTo(const FailureCase& item, std::ostream* out) { *out << item.title; }
};

class GameUnpackerFailure : public GameUnpackerTest, public testing::WithParamInterface<FailureCase> {};

// Once the game folder kept whatever came out before the failure, was never empty again, and so was
// never unpacked again.
TEST_P(GameUnpackerFailure, LeavesTheCachesAsTheyWereSoTheNextLaunchTriesAgain) {
  for (const auto& [name, bytes] : GetParam().before) {
    if (name.ends_with('/'))
      std::filesystem::create_directories(caches / name);
    else
      writeFile(caches / name, bytes);
  }
  std::filesystem::create_directories(caches);

  const auto unpacked = unpack(GetParam().entries, GetParam().password);
  ASSERT_FALSE(unpacked);
  EXPECT_FALSE(unpacked.error().description.empty());
  auto after = GetParam().before;
  after.emplace(kLock, "");
  EXPECT_EQ(readTree(caches), after);
}

INSTANTIATE_TEST_SUITE_P(Archives, GameUnpackerFailure,
                         testing::Values(FailureCase{"EntryOutsideTheFolderAfterAGoodOne",
                                                     {{"index.html", AE_IFREG, "page"},
                                                      {"../escaped.txt", AE_IFREG, "outside"}},
                                                     kPassword,
                                                     {}},
                                         FailureCase{"LinkAfterAGoodOne",
                                                     {{"index.html", AE_IFREG, "page"}, {"up", AE_IFLNK, "/"}},
                                                     kPassword,
                                                     {{std::string(kFolder) + "/", ""}}},
                                         FailureCase{"WrongPassword", kGame, "another password", {}}),
                         [](const auto& info) { return std::string(info.param.title); });

// Another launch is half-way through unpacking: it holds the lock and its side folder holds part of
// the game. This launch must wait, then find the other's game in place and leave it.
TEST_F(GameUnpackerTest, ALaunchWaitsForAnotherThatIsUnpackingAndKeepsItsGame) {
  testing_support::writeZipEntries(archive, kGame, kPassword);
  writeFile(side / "index.html", "the other launch's page");
  const auto lockFile = caches / kLock;
  platform::FileDescriptor other(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);

  testing_support::LogLines log;
  std::atomic<bool> returned = false;
  platform::Result<void> unpacked;
  std::thread second([&] {
    unpacked = GameUnpacker(folder).unpack(archive, kPassword);
    returned = true;
  });
  ASSERT_TRUE(eventually([&] { return returned || someoneWaitsForTheLockOn(lockFile); }));
  const bool waited = !returned;
  std::error_code error;
  std::filesystem::rename(side, folder, error);
  ASSERT_EQ(other.close(), 0);
  second.join();

  EXPECT_TRUE(waited) << "unpacked without waiting for the launch that held the lock";
  // A launch that seems to hang says why, once.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& line) { return line.starts_with("Waiting for another launch"); }),
            1);
  EXPECT_TRUE(unpacked);
  EXPECT_EQ(readTree(caches), (FileTree{{kLock, ""},
                                        {std::string(kFolder) + "/", ""},
                                        {std::string(kFolder) + "/index.html", "the other launch's page"}}));
}

// A game large enough that two launches' unpacking overlaps.
std::vector<ZipEntry> manyFiles(int count) {
  std::vector<ZipEntry> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back({"files/" + std::to_string(i) + ".txt", AE_IFREG, "file " + std::to_string(i)});
  }
  return entries;
}

// Runs `body` in a child process that starts once the parent closes its end of the pipe `start`;
// answers the child.
template <typename Body>
pid_t forkAfter(const int (&start)[2], Body body) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::close(start[1]);
  char byte = 0;
  static_cast<void>(::read(start[0], &byte, 1));
  ::_exit(body() ? 0 : 1);
}

// Two first launches on one home at the same moment: once each removed what the other wrote, and a
// game missing files was put in place for good.
TEST_F(GameUnpackerTest, TwoProcessesUnpackingAtOnceLeaveTheWholeGame) {
  const auto game = manyFiles(1500);
  testing_support::writeZipEntries(archive, game, kPassword);
  for (int round = 0; round < 4; ++round) {
    std::filesystem::remove_all(caches);
    std::filesystem::create_directories(caches);
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const auto launch = [&] { return static_cast<bool>(GameUnpacker(folder).unpack(archive, kPassword)); };
    const pid_t first = forkAfter(start, launch);
    const pid_t second = forkAfter(start, launch);
    ::close(start[1]);
    ::close(start[0]);
    for (const pid_t child : {first, second}) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    const auto files = readTree(folder);
    EXPECT_EQ(files.size(), game.size() + 1) << "round " << round;  // and the folder "files/"
    EXPECT_FALSE(std::filesystem::exists(side)) << "round " << round;
  }
}

}  // namespace

}  // namespace gamehost
