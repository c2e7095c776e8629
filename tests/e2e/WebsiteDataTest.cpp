// The real program showing a page that counts its runs in its own storage (tests/e2e/saved-game): the
// storage belongs to the home, so another home served on the same address starts from nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/GamehostTest.h"

namespace e2e {
namespace {

class WebsiteData : public GamehostTest {
 protected:
  WebsiteData() : GamehostTest(E2E_SAVED_GAME) {}

  // Runs the program on `home` until the page has counted this run; answers the count it found, or -1.
  int runsBefore() {
    auto run = launch(userFolders);
    EXPECT_TRUE(run.port) << run.process->output();
    if (!run.port) return -1;
    port = *run.port;
    const auto found = run.process->waitForLine(R"(\] runs before this one: ([0-9]+)$)", 60.0);
    const bool stored = found && run.process->waitForLine(R"(\] run stored$)", 60.0);
    EXPECT_TRUE(stored) << run.process->output();
    EXPECT_EQ(run.terminate(), 0) << run.process->output();
    return stored ? std::stoi((*found)[1]) : -1;
  }

  // Moves to another home that asks for the port of the last run, so its page has the same address.
  void moveTo(const std::filesystem::path& other) {
    home = other;
    writeFile(portFile(), std::to_string(port));
  }

  // The user's own data and cache folders, where WebKit keeps a program's storage unless told otherwise;
  // the test's own, so that it neither reads nor leaves anything in the real ones.
  std::vector<std::string> userFolders = {"XDG_DATA_HOME=" + (dir / "user-data").string(),
                                          "XDG_CACHE_HOME=" + (dir / "user-cache").string()};
  std::uint16_t port = 0;
};

TEST_F(WebsiteData, PageStorageIsKeptInTheHomeNotByAddress) {
  const auto first = home;
  EXPECT_EQ(runsBefore(), 0);
  moveTo(dir / "second-home");
  EXPECT_EQ(runsBefore(), 0) << "the second home sees the first one's storage";
  moveTo(first);
  EXPECT_EQ(runsBefore(), 1) << "the first home lost its storage, or saw the second one's";

  EXPECT_FALSE(readTree(first / "Library" / "WebKit").empty());
}

}  // namespace
}  // namespace e2e
