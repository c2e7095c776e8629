#pragma once
#include <filesystem>
#include <string>

namespace gamehost {

// Where the system keeps its files: names under the sandbox's Documents and Caches folders.
class TQFileManager {
 public:
  TQFileManager() = delete;

  // The documents folder joined with the name as one more path component.
  [[nodiscard]] static std::filesystem::path getFilePath(const std::string& name);
  // The caches folder joined with the name.
  [[nodiscard]] static std::filesystem::path getTempFilePath(const std::string& name);
  // Whether anything, file or folder, is at getFilePath(name).
  [[nodiscard]] static bool isFileExists(const std::string& name);
  // Whether anything is at getTempFilePath(name).
  [[nodiscard]] static bool isTempFileExists(const std::string& name);
  // Writes the source's bytes to the target, replacing it; a missing or unreadable source leaves an
  // empty target. Nothing is reported.
  static void copyFileFromFilePath(const std::filesystem::path& source, const std::filesystem::path& target);
};

}  // namespace gamehost
