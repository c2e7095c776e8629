#pragma once
#include <filesystem>

#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/Result.h"

namespace gamehost {

// Keeps two launches on one home from unpacking the game at once: an exclusive `flock` on a file
// beside the game folder ("<folder>.lock"), held until the object goes. The kernel lets the lock go
// with a killed process, so a launch killed while unpacking never holds up the next one. The file
// itself stays: removing it would let a third launch lock a new file while the second holds the old.
class GameFolderLock {
 public:
  // Waits for a launch that holds the lock to let it go, saying so in the log first. A link or anything
  // but a regular file or a folder at the lock's path is ours to replace, so it is removed and the file
  // made anew; so is an empty folder. A folder that holds anything is left, and the lock then holds
  // nothing, which the log says: unpacking unguarded beats never unpacking.
  [[nodiscard]] static platform::Result<GameFolderLock> acquire(const std::filesystem::path& folder);

  GameFolderLock(GameFolderLock&&) noexcept = default;

 private:
  explicit GameFolderLock(int fd) : fd_(fd) {}

  platform::FileDescriptor fd_;
};

}  // namespace gamehost
