#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ui/Application.h"
#include "tests/support/TempDir.h"

using testing_support::readFile;
using testing_support::writeFile;

// Opens through the desktop's real handler lookup: the test's own XDG folders register a recorder as
// the default handler for https addresses, so nothing outside the test is launched. Runs in a process
// of its own, since GLib reads the XDG folders once.
TEST(GioURLOpener, LaunchesTheDesktopsDefaultHandlerForTheScheme) {
  testing_support::TempDir home;
  const auto record = home / "opened.txt";
  const auto recorder = home / "record.sh";
  writeFile(recorder, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.string() + "'\n");
  chmod(recorder.c_str(), 0755);
  writeFile(home / "data/applications/gamehost-test-recorder.desktop",
            "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\nExec=" + recorder.string() +
                " %u\nMimeType=x-scheme-handler/https;\n");
  writeFile(home / "config/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/https=gamehost-test-recorder.desktop\n");
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);

  ASSERT_TRUE(platform::Application::shared().openURL("https://apps.example.com/developer/id1"));

  // The handler runs as a process of its own; wait for it in real time, boundedly.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (readFile(record).empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(readFile(record), "https://apps.example.com/developer/id1\n");
}
