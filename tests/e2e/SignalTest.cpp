// The real program ended by a signal while its launch waits on another process: on another launch's
// unpacking lock, on the settings database that another process holds. No wait holds the exit: the
// program ends at once, with 128 + the signal as a shell reports it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "platform/foundation/FileDescriptor.h"
#include "tests/e2e/GamehostTest.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileLocks.h"

namespace e2e {
namespace {

using testing_support::eventually;

// "At once", with room for a loaded machine: the waits it must not sit out last 16 s or for ever.
constexpr double kExitSeconds = 5.0;

// What another process holds and the launch waits for, held while the object lives.
class Held {
 public:
  virtual ~Held() = default;
  // Whether the program with the id waits for it now.
  [[nodiscard]] virtual bool waitedFor(pid_t program) const = 0;
};

// Another launch's lock on the unpacking, as it holds it while it unpacks.
class HeldUnpackLock : public Held {
 public:
  explicit HeldUnpackLock(std::filesystem::path path) : path_(std::move(path)), fd_(open(path_)) {
    EXPECT_EQ(::flock(fd_.get(), LOCK_EX), 0) << path_;
  }
  [[nodiscard]] bool waitedFor(pid_t) const override { return testing_support::someoneWaitsForTheLockOn(path_); }

 private:
  static int open(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }

  std::filesystem::path path_;
  platform::FileDescriptor fd_;
};

// Another process in the middle of a write to the settings database.
class HeldSettingsDatabase : public Held {
 public:
  explicit HeldSettingsDatabase(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::create_directories(path_.parent_path());
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "CREATE TABLE other (x); BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  ~HeldSettingsDatabase() override { sqlite3_close(db_); }

  // While it waits, the program keeps the file open.
  [[nodiscard]] bool waitedFor(pid_t program) const override {
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(program) + "/fd";
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
      if (std::filesystem::read_symlink(fd.path(), error) == path_) return true;
    }
    return false;
  }

 private:
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

class SignalWhileTheLaunchWaits;

enum class Wait { UnpackLock, SettingsDatabase };

struct WaitCase {
  const char* title;
  int signal;
  Wait wait;
  friend void PrintTo(const WaitCase& item, std::ostream* out) { *out << item.title; }
};

class SignalWhileTheLaunchWaits : public GamehostTest, public testing::WithParamInterface<WaitCase> {
 protected:
  [[nodiscard]] std::unique_ptr<Held> hold(Wait wait) const {
    if (wait == Wait::UnpackLock) return std::make_unique<HeldUnpackLock>(gameFolder().string() + ".lock");
    return std::make_unique<HeldSettingsDatabase>(settingsFile());
  }
};

TEST_P(SignalWhileTheLaunchWaits, EndsTheProgramAtOnce) {
  auto held = hold(GetParam().wait);
  const auto program = spawn();
  ASSERT_TRUE(eventually([&] { return held->waitedFor(program->pid()); }, std::chrono::seconds(30)))
      << "the launch never waited:\n"
      << program->output();

  ::kill(program->pid(), GetParam().signal);
  const auto status = program->waitFor(kExitSeconds);
  if (!status) {
    held.reset();
    program->stop(SIGKILL);
  }
  ASSERT_TRUE(status) << "still running " << kExitSeconds << " s after the signal:\n" << program->output();
  EXPECT_EQ(*status, 128 + GetParam().signal) << program->output();
}

INSTANTIATE_TEST_SUITE_P(E2e, SignalWhileTheLaunchWaits,
                         testing::Values(WaitCase{"SigtermOnTheUnpackLock", SIGTERM, Wait::UnpackLock},
                                         WaitCase{"SigintOnTheUnpackLock", SIGINT, Wait::UnpackLock},
                                         WaitCase{"SigtermOnTheSettingsDatabase", SIGTERM, Wait::SettingsDatabase}),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace e2e
