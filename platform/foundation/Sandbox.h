#pragma once
#include <filesystem>

namespace platform {

// The application's sandbox: a home folder holding "Documents/" and "Library/Caches/", the first
// documents and caches directories of the user domain.
class Sandbox {
 public:
  // Sets the home and creates both folders when missing. Answers false, with the reason logged,
  // when they cannot be made.
  [[nodiscard]] static bool setHome(const std::filesystem::path& home);
  [[nodiscard]] static std::filesystem::path home();
  [[nodiscard]] static std::filesystem::path documentsDirectory();
  [[nodiscard]] static std::filesystem::path cachesDirectory();
};

}  // namespace platform
