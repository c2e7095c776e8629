#pragma once
#include <filesystem>
#include <memory>

#include "ads/AdServices.h"

namespace gamehost {

class MakerServer;

// What the program does before its launch, in this order: the home and its settings table, which must
// stand before anything reads a setting; the ad services with every adapter kind, built once and
// installed for the ad manager; the orientation that the screen's shape gives. `main` follows it and
// then launches; so do the tests that run the launch or the game screen in process.
class Startup {
 public:
  // Answers false, with nothing installed, when the home cannot be used.
  [[nodiscard]] static bool prepare(const std::filesystem::path& home, std::shared_ptr<const MakerServer> makerServer);

  // The ad services of the program: the process's list of entries, the keychain under the main
  // bundle's identifier, the house ads' and the two networks' adapter kinds, and the maker's server.
  [[nodiscard]] static AdServices adServices(std::shared_ptr<const MakerServer> makerServer);
  // The device and the status bar in landscape when the screen is wider than high, else in portrait.
  // The window keeps the screen's shape, so this holds for the whole run.
  static void orientFromScreen();
};

}  // namespace gamehost
