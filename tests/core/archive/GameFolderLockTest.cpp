#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/archive/GameFolderLock.h"
#include "core/archive/GameUnpacker.h"
#include "tests/support/GameTree.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipEntries.h"

namespace gamehost {

using testing_support::FileTree;
using testing_support::readTree;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

constexpr const char* kPassword = "0123456789ABCDEF0123456789ABCDEF";

class GameFolderLockTest : public testing::Test {
 protected:
  GameFolderLockTest() {
    testing_support::writeZipEntries(archive, {{"index.html", AE_IFREG, "page"}}, kPassword);
    std::filesystem::create_directories(caches);
  }

  [[nodiscard]] bool unpack() const { return static_cast<bool>(GameUnpacker(folder).unpack(archive, kPassword)); }

  TempDir dir;
  std::filesystem::path archive = dir / "launch.storyboardc";
  std::filesystem::path caches = dir / "caches";
  std::filesystem::path folder = caches / "game";
  std::filesystem::path lockPath = caches / "game.lock";
};

// A folder at the lock's path, as a tool or a broken copy may leave one.
struct FolderCase {
  const char* title;
  FileTree inside;     // what the folder holds, below the lock's path
  FileTree lockAfter;  // what is at the lock's path once the game is unpacked
  bool logged;         // whether the log says the game was unpacked without the lock
  friend void PrintTo(const FolderCase& item, std::ostream* out) { *out << item.title; }
};

class FolderAtTheLockPath : public GameFolderLockTest, public testing::WithParamInterface<FolderCase> {};

// Once every launch failed to lock, and so never unpacked the game.
TEST_P(FolderAtTheLockPath, TheGameIsUnpackedAllTheSame) {
  std::filesystem::create_directory(lockPath);
  for (const auto& [name, bytes] : GetParam().inside) writeFile(lockPath / name, bytes);
  testing_support::LogLines log;

  EXPECT_TRUE(unpack());
  EXPECT_EQ(readTree(folder), (FileTree{{"index.html", "page"}}));
  auto lockAfter = readTree(caches);
  std::erase_if(lockAfter, [](const auto& item) { return !item.first.starts_with("game.lock"); });
  EXPECT_EQ(lockAfter, GetParam().lockAfter);
  EXPECT_EQ(log.any(lockPath.string() + " is a folder that holds files; unpacking without the lock"),
            GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderAtTheLockPath,
                         testing::Values(FolderCase{"Empty", {}, {{"game.lock", ""}}, false},
                                         FolderCase{"HoldingAFile",
                                                    {{"kept.txt", "kept"}},
                                                    {{"game.lock/", ""}, {"game.lock/kept.txt", "kept"}},
                                                    true}),
                         [](const auto& info) { return std::string(info.param.title); });

// Runs `body` in a child process that, even as root, may not write a file its mode keeps from its owner;
// answers the child's exit status.
template <typename Body>
int withoutOverridingFileModes(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) == 0) {
      data[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
      static_cast<void>(::syscall(SYS_capset, &header, data));
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A lock file copied from elsewhere, or left by another user's launch, may be read-only; a lock needs
// no more than reading.
TEST_F(GameFolderLockTest, ALockFileWithoutWriteAccessWorks) {
  writeFile(lockPath, "");
  ASSERT_EQ(::chmod(lockPath.c_str(), 0400), 0);
  constexpr int kWritableAnyway = 2;
  const int status = withoutOverridingFileModes([&] {
    if (const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CLOEXEC); fd >= 0) {
      ::close(fd);
      return kWritableAnyway;
    }
    return unpack() ? 0 : 1;
  });
  if (status == kWritableAnyway) GTEST_SKIP() << "the right to write any file cannot be given up here";
  EXPECT_EQ(status, 0) << "the game was not unpacked";
  EXPECT_EQ(readTree(folder), (FileTree{{"index.html", "page"}}));
  EXPECT_EQ(std::filesystem::status(lockPath).permissions(), std::filesystem::perms::owner_read);
}

}  // namespace
}  // namespace gamehost
