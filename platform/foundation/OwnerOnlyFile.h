#pragma once
#include <filesystem>

#include "platform/foundation/Result.h"

namespace platform {

// A file this program writes into and only its owner may read: reached without following a link at
// the path (where another file, or a dangling link's target, would be written instead), a regular
// file, and mode 0600. Made sure of before SQLite opens it (with SQLITE_OPEN_NOFOLLOW too).
class OwnerOnlyFile {
 public:
  enum class Missing { Create, Leave };

  // Answers whether the file is there now: created (mode 0600) when missing and `Create`, set back to
  // 0600 when it allowed others anything. A link, or anything but a regular file, is an error.
  [[nodiscard]] static Result<bool> prepare(const std::filesystem::path& file, Missing missing);
};

}  // namespace platform
