#pragma once
#include <filesystem>

#include "platform/foundation/Result.h"

namespace platform {

// A file this program writes into and only its owner may read: reached without following a link at
// the path (where another file, or a dangling link's target, would be written instead), a regular
// file of one name only where that can be had, and with no bits for the group or others.
class OwnerOnlyFile {
 public:
  enum class Missing { Create, Leave };

  // The domain of the errors that refuse what is at the path (a link, a folder, a FIFO, anything
  // but a regular file), with the errno as code: the path will not hold the file until that is gone.
  static constexpr const char* kRefusedDomain = "platform.file.refused";

  // Answers whether the file is there now: created (mode 0600) when missing and `Create`; the group's
  // and others' bits taken away when set (a file its owner made 0444 becomes 0400); replaced by a
  // private copy, logged, when it has other names (hard links). When no copy can be made (a full
  // disk, a read-only folder) the file is used as it is, shared with its other names, and logged. A
  // link, or anything but a regular file, is an error of `kRefusedDomain`.
  [[nodiscard]] static Result<bool> prepare(const std::filesystem::path& file, Missing missing);
};

}  // namespace platform
