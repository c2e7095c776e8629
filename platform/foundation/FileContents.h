#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/foundation/Result.h"

namespace platform {

// Whole-file reads and writes, as the system's small files (port, property lists, settings of the
// stand-ins) need them. Failures come back as errors of domain "platform.file" with the errno as code;
// nothing here throws.
class FileContents {
 public:
  // The file's bytes, or why they cannot be had: missing, a folder, unreadable.
  [[nodiscard]] static Result<std::string> read(const std::filesystem::path& file);
  // The rest of an open file's bytes, at most `atMost` of them; `file` names it in an error.
  [[nodiscard]] static Result<std::string> read(int descriptor, const std::filesystem::path& file,
                                                std::size_t atMost = std::string::npos);
  // Writes a side file of its own name in the same folder, flushes it to disk, renames it over the
  // target and flushes the folder: a reader never sees half a file, a crash leaves the old bytes or the
  // new ones, and a failed write keeps the old file and leaves no side file behind.
  [[nodiscard]] static Result<void> writeAtomically(const std::filesystem::path& file, const std::string& bytes);
};

}  // namespace platform
