/*
 * Checks DefaultHome::find, which builds the settings home from an identifier, XDG_DATA_HOME and
 * HOME. It uses the identifier under an absolute data home, else under HOME's .local/share, else
 * returns no home.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/DefaultHome.h"

namespace gamehost {

// Launched from another folder, a home that depends on the working folder loses every setting and count.
TEST(DefaultHome, IsAnAbsoluteFolderOrNone) {
  struct Case {
    std::optional<std::string> dataHome;
    std::string userHome;
    std::optional<std::string> home;
  };
  // An empty or relative data home is ignored in favour of HOME. An empty or relative HOME then
  // means no home at all. An absolute data home works even when HOME is empty.
  const Case cases[] = {
      {"/data", "/home/u", "/data/com.example.game"},
      {std::nullopt, "/home/u", "/home/u/.local/share/com.example.game"},
      {"", "/home/u", "/home/u/.local/share/com.example.game"},
      {"data", "/home/u", "/home/u/.local/share/com.example.game"},
      {"./data", "/home/u", "/home/u/.local/share/com.example.game"},
      {"data", "", std::nullopt},
      {std::nullopt, "", std::nullopt},
      {std::nullopt, "home/u", std::nullopt},
      {"/data", "", "/data/com.example.game"},
  };
  for (const auto& c : cases) {
    const auto home = DefaultHome::find("com.example.game", c.dataHome, c.userHome);
    EXPECT_EQ(home, c.home) << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)") << " HOME=" << c.userHome;
  }
}

}  // namespace gamehost
