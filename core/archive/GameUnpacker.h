#pragma once
#include <filesystem>
#include <string>

#include "platform/foundation/Result.h"

namespace gamehost {

// Unpacks the game archive into the game folder, all or nothing. The entries go into a side folder
// beside it ("<folder>.unpacking", in the same parent so that a rename moves it), which is renamed into
// place only once every entry is out. A launch that is killed, a full disk or an archive that fails
// part-way so leaves no game folder at all, and the next launch unpacks again, instead of a partly
// filled folder that would never be unpacked again.
class GameUnpacker {
 public:
  explicit GameUnpacker(std::filesystem::path folder);

  // Whether the game folder is missing or empty (or cannot be listed): only then is it unpacked. A
  // folder that holds anything is never refreshed or compared with the archive.
  [[nodiscard]] bool folderIsEmpty() const;
  // Removes a side folder left by a launch that was killed while unpacking, extracts every entry of
  // the archive into a new one and renames it over the game folder. On failure the game folder is as it
  // was and no side folder is left. Another launch on the same home is kept out meanwhile (see
  // GameFolderLock): one that comes second waits, finds the game in place and leaves it, so neither
  // removes what the other wrote.
  [[nodiscard]] platform::Result<void> unpack(const std::filesystem::path& archive, const std::string& password) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path side_;
};

}  // namespace gamehost
