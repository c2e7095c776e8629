#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Whole-file reads and writes, as the system's small files (port, property lists, settings of the
// stand-ins) need them.
class FileContents {
 public:
  // The file's bytes; none when it cannot be opened or read.
  [[nodiscard]] static std::optional<std::string> read(const std::filesystem::path& file);
  // Writes beside the target and renames over it, so a reader never sees half a file and a failed
  // write keeps the old one. Answers whether the new bytes are in place.
  static bool writeAtomically(const std::filesystem::path& file, const std::string& bytes);
};

}  // namespace platform
