#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Deployment.h"

namespace platform {
class Bundle;
}

namespace gamehost {

// The game archive shipped in the bundle and its password. Start-up and the packer both derive the
// password here, so an archive packed for a bundle always opens in that bundle.
class GameArchive {
 public:
  // The bundle resource holding the archive, and the caches folder it is unpacked into.
  static constexpr const char* kResourceName = "media/launch";
  static constexpr const char* kResourceType = "storyboardc";
  static constexpr const char* kFolderName = "AB19-825F-FECBAA85-AC66";

  // md5Encode of the executable's name, the nine-character word and the text of "ad"/"bin", in that
  // order with nothing between them.
  static std::string password(const std::optional<std::string>& executableName,
                              const std::optional<std::string>& adText,
                              std::string_view word = deployment::kArchiveWord);
  // The same, from the bundle's "CFBundleExecutable" and "ad"/"bin".
  static std::string password(const platform::Bundle& bundle, std::string_view word = deployment::kArchiveWord);
  // The whole text of "ad"/"bin"; none when it is missing or not UTF-8.
  static std::optional<std::string> adText(const platform::Bundle& bundle);
};

}  // namespace gamehost
