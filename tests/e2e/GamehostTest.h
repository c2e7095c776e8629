#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Command.h"
#include "tests/support/GameTree.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TempDir.h"

namespace e2e {

using testing_support::ChildProcess;
using testing_support::FileTree;
using testing_support::readFile;
using testing_support::readTree;
using testing_support::summary;
using testing_support::withParentFolders;
using testing_support::writeFile;

// One run of the program, from the spawn to the line that tells how the server start went.
struct Launch {
  std::unique_ptr<ChildProcess> process;
  std::optional<std::uint16_t> port;  // the port of "start server success in port %d"
  bool failed = false;                // "启动失败" was logged instead

  // Ends the program as a desktop session would, and answers its exit status.
  int terminate() { return process->stop(SIGTERM); }
};

// Drives the real gamehost program on a bundle and a home of its own: the bundle holds Info.plist,
// ad.bin and the sample game packed by gamehost-pack; the home starts empty.
class GamehostTest : public testing::Test {
 protected:
  static constexpr const char* kInfoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.e2e</string>
  <key>CFBundleExecutable</key><string>gamehost</string>
  <key>noScaleForAdsTag</key><false/>
</dict></plist>)";
  static constexpr const char* kAdText = R"({"result":0,"ad":[{"type":1,"id":"e2e"}]})";

  GamehostTest() { makeBundle(); }
  // A bundle whose archive holds the game in `gameFolder` instead of the sample game.
  explicit GamehostTest(std::filesystem::path gameFolder) : game(std::move(gameFolder)), files(readTree(game)) {
    makeBundle();
  }

  void makeBundle() {
    writeFile(bundle / "Info.plist", kInfoPlist);
    writeFile(bundle / "ad.bin", kAdText);
    pack();
  }

  // Packs the game folder into the bundle's archive with the password the bundle gives.
  void pack() {
    const auto packed = testing_support::runCommand(testing_support::shellQuoted(GAMEHOST_PACK) + " --game " +
                                                    testing_support::shellQuoted(game.string()) + " --bundle " +
                                                    testing_support::shellQuoted(bundle.string()));
    ASSERT_EQ(packed.status, 0) << packed.output;
  }

  // Starts the program, with `options` after the bundle and the home.
  std::unique_ptr<ChildProcess> spawn(const std::vector<std::string>& environment = {},
                                      const std::vector<std::string>& options = {}) {
    std::vector<std::string> arguments{"--bundle", bundle.string()};
    if (homeOnCommandLine) arguments.insert(arguments.end(), {"--home", home.string()});
    arguments.insert(arguments.end(), options.begin(), options.end());
    return std::make_unique<ChildProcess>(GAMEHOST, arguments, environment, ChildProcess::Capture::OutputToo);
  }

  // Starts the program, with `options` after the bundle and the home, and waits until it tells whether
  // its server started.
  Launch launch(const std::vector<std::string>& environment = {}, const std::vector<std::string>& options = {}) {
    Launch run;
    run.process = spawn(environment, options);
    const auto line = run.process->waitForLine("start server success in port ([0-9]+)|启动失败");
    EXPECT_TRUE(line) << "neither success nor failure logged:\n" << run.process->output();
    if (line && !(*line)[1].empty()) run.port = static_cast<std::uint16_t>(std::stoi((*line)[1]));
    run.failed = line && (*line)[1].empty();
    // The start is logged before the address and the port file are written; these lines come once
    // the launch sequence is over and the loop runs, from when a signal ends the program in order.
    const auto end = run.port ? "Serving the game at http://127.0.0.1:" + std::to_string(*run.port) + "/"
                              : std::string("The game is not served: its server did not start");
    EXPECT_TRUE(run.process->waitForLine(end)) << "the launch did not end:\n" << run.process->output();
    return run;
  }

  // Launches, expecting the server to start; answers the launch with its port.
  Launch launchServing() {
    auto run = launch();
    EXPECT_TRUE(run.port) << run.process->output();
    return run;
  }

  [[nodiscard]] std::filesystem::path gameFolder() const {
    return home / "Library" / "Caches" / "AB19-825F-FECBAA85-AC66";
  }
  // Where the game is unpacked before it is renamed into place.
  [[nodiscard]] std::filesystem::path sideFolder() const {
    return home / "Library" / "Caches" / "AB19-825F-FECBAA85-AC66.unpacking";
  }
  [[nodiscard]] std::filesystem::path portFile() const { return home / "Documents" / "port.recode"; }
  [[nodiscard]] std::filesystem::path settingsFile() const { return home / "Documents" / "BOOKINFO.db"; }

  // A setting as the database file holds it, read apart from the program's own code.
  [[nodiscard]] std::optional<std::string> setting(const std::string& name) const {
    return readText(settingsFile(), "SELECT value FROM WPLN_PUSH_SETTING WHERE setting_name = ?", {name});
  }

  // A keychain item of the bundle's account, as the keychain file holds it.
  [[nodiscard]] std::optional<std::string> keychainItem(const std::string& service) const {
    return readText(home / "Library" / "Keychain.db", "SELECT value FROM items WHERE account = ? AND service = ?",
                    {"com.example.e2e", service});
  }

  // The first column of the first row that `query` finds with `parameters` bound, read only.
  static std::optional<std::string> readText(const std::filesystem::path& file, const char* query,
                                             const std::vector<std::string>& parameters) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
          sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        if (sqlite3_step(statement) == SQLITE_ROW) {
          value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
  }

  // One GET on the loopback address; the status, 0 when no answer came.
  static testing_support::HttpTestResponse get(std::uint16_t port, const std::string& target) {
    testing_support::HttpTestClient client("127.0.0.1", port);
    client.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return client.readResponse().value_or(testing_support::HttpTestResponse{});
  }

  // The game as the unpacked folder should hold it.
  [[nodiscard]] std::map<std::string, std::string> unpackedGame() const { return summary(withParentFolders(files)); }
  [[nodiscard]] std::map<std::string, std::string> folderNow() const { return summary(readTree(gameFolder())); }

  testing_support::TempDir dir;
  std::filesystem::path game = dir / "game";
  std::filesystem::path bundle = dir / "bundle";
  std::filesystem::path home = dir / "home";
  // False: the program takes its default home, which `home` must then name.
  bool homeOnCommandLine = true;
  FileTree files = testing_support::writeSampleGame(game);
};

// Waits for a line matching each pattern, in whatever order they come; answers whether all came.
inline bool waitForEach(ChildProcess& process, std::vector<std::string> patterns, double timeoutSeconds) {
  while (!patterns.empty()) {
    std::string anyOf;
    for (const auto& pattern : patterns) anyOf += (anyOf.empty() ? "(" : "|(") + pattern + ")";
    const auto match = process.waitForLine(anyOf, timeoutSeconds);
    if (!match) return false;
    for (std::size_t group = patterns.size(); group-- > 0;) {
      if (!(*match)[group + 1].empty()) patterns.erase(patterns.begin() + static_cast<std::ptrdiff_t>(group));
    }
  }
  return true;
}

// The inode of a file, which an atomic rewrite changes even when the bytes stay the same.
inline ino_t inodeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace e2e
