#pragma once
#include <optional>

#include "platform/foundation/Error.h"

namespace platform {

// Raises the process's soft limit of open descriptors (RLIMIT_NOFILE) to its hard limit. The usual soft
// limit, 1,024, is kept low for programs that still use select(); this one does not, and its server
// needs a descriptor for every connection and every file it sends. None when raised, else why not.
[[nodiscard]] std::optional<Error> raiseOpenFileLimit();

}  // namespace platform
