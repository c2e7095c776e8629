#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gamehost {

// The options of the gamehost program.
struct CommandLine {
  std::filesystem::path bundle;                 // --bundle DIR
  std::optional<std::filesystem::path> home;    // --home DIR
  std::optional<std::string> screen;            // --screen WxH[@scale]
  std::optional<std::string> systemVersion;     // --system-version TEXT
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE
  bool help = false;
  std::string error;  // set when the arguments cannot be used

  static CommandLine parse(const std::vector<std::string>& arguments, const std::filesystem::path& defaultBundle);
  static std::string usage();
};

}  // namespace gamehost
