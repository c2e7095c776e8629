#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace gamehost {

// The home a launch without --home takes: a folder named after the bundle's identifier in the user's
// data folder, as the XDG rule finds it.
class DefaultHome {
 public:
  // `dataHome` is the value of XDG_DATA_HOME (none when unset), `userHome` the user's home folder. A
  // data folder that is not absolute is ignored, and "<userHome>/.local/share" taken instead. None when
  // the result is still not absolute: the home would then move with the working folder.
  [[nodiscard]] static std::optional<std::filesystem::path> find(const std::string& identifier,
                                                                 const std::optional<std::string>& dataHome,
                                                                 const std::string& userHome);
  // As above, from the process's environment.
  [[nodiscard]] static std::optional<std::filesystem::path> find(const std::string& identifier);
};

}  // namespace gamehost
