#pragma once
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace testing_support {

// XDG data and configuration folders of a test's own in which a recorder is the desktop's default
// handler for http and https addresses: every address the program opens through the desktop
// (GIO) is appended as a line to a file instead of reaching a browser. Give `environment()` to the
// program under test, or set it in a test process before anything asks GLib for those folders.
class DesktopURLRecorder {
 public:
  DesktopURLRecorder() {
    const auto script = folder_ / "record.sh";
    writeFile(script, "#!/bin/sh\nfor url in \"$@\"; do printf '%s\\n' \"$url\" >> '" + record().string() + "'; done\n");
    chmod(script.c_str(), 0755);
    writeFile(folder_ / "data/applications/gamehost-test-recorder.desktop",
              "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\nExec=" + script.string() +
                  " %U\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    writeFile(folder_ / "config/mimeapps.list",
              "[Default Applications]\n"
              "x-scheme-handler/http=gamehost-test-recorder.desktop\n"
              "x-scheme-handler/https=gamehost-test-recorder.desktop\n");
  }

  [[nodiscard]] std::vector<std::string> environment() const {
    return {"XDG_DATA_HOME=" + (folder_ / "data").string(), "XDG_CONFIG_HOME=" + (folder_ / "config").string()};
  }

  // The addresses opened so far, in the order the recorder wrote them.
  [[nodiscard]] std::vector<std::string> opened() const {
    std::vector<std::string> lines;
    std::istringstream in(readFile(record()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Each launch is a process of its own: waits in real time, boundedly, for `count` addresses.
  std::vector<std::string> waitForOpened(std::size_t count, double timeoutSeconds = 20.0) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (opened().size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return opened();
  }

 private:
  [[nodiscard]] std::filesystem::path record() const { return folder_ / "opened.txt"; }

  TempDir folder_;
};

}  // namespace testing_support
