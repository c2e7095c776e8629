#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Result.h"

namespace platform {

// Whole-file reads and writes, as the system's small files (port, property lists, settings of the
// stand-ins) need them: the one way to read or append to a file of the home. Failures come back as
// errors of domain "platform.file" with the errno as code; nothing here throws.
class FileContents {
 public:
  // Whether a link at the file itself is followed; links in the folders above always are, so that a
  // home or a bundle may lie on another disk. The home's files refuse it: another file would be read.
  enum class AtLink { Refuse, Follow };

  // The bytes of the regular file at `file`, opened without waiting (a FIFO there has no writer to wait
  // for). None, with a log line, when what is there is a link (unless followed), anything but a regular
  // file, or more than `maxBytes`; none too when nothing is there. An error when the file is there but
  // cannot be read, which a caller must not take for an absent one.
  [[nodiscard]] static Result<std::optional<std::string>> read(const std::filesystem::path& file, std::size_t maxBytes,
                                                               AtLink atLink = AtLink::Refuse);
  // The rest of an open file's bytes, at most `atMost` of them; `file` names it in an error.
  [[nodiscard]] static Result<std::string> read(int descriptor, const std::filesystem::path& file,
                                                std::size_t atMost = std::string::npos);
  // Writes a side file of its own name in the same folder, flushes it to disk, renames it over the
  // target and flushes the folder: a reader never sees half a file, a crash leaves the old bytes or the
  // new ones, and a failed write keeps the old file and leaves no side file behind.
  [[nodiscard]] static Result<void> writeAtomically(const std::filesystem::path& file, const std::string& bytes);
  // Appends to the regular file at `file`, creating it when missing. A link, FIFO, socket or device
  // there is neither written through nor waited on: it is removed, with a log line, and a new file made
  // in its place.
  [[nodiscard]] static Result<void> append(const std::filesystem::path& file, const std::string& bytes);
};

}  // namespace platform
