#include "app/DefaultHome.h"

#include <glib.h>

#include <cstdlib>

namespace gamehost {

std::optional<std::filesystem::path> DefaultHome::find(const std::string& identifier,
                                                       const std::optional<std::string>& dataHome,
                                                       const std::string& userHome) {
  std::filesystem::path data = dataHome.value_or("");
  if (!data.is_absolute()) data = std::filesystem::path(userHome) / ".local" / "share";
  if (!data.is_absolute()) return std::nullopt;
  return data / identifier;
}

std::optional<std::filesystem::path> DefaultHome::find(const std::string& identifier) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // HOME as it stands, or the user's entry in the password database when it is unset.
  return find(identifier, dataHome ? std::optional<std::string>(dataHome) : std::nullopt, g_get_home_dir());
}

}  // namespace gamehost
