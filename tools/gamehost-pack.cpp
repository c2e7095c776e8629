// gamehost-pack: packs a game folder into a bundle's game archive.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "Deployment.h"
#include "tools/GamePacker.h"

namespace {

// Printed to stdout for --help, and to stderr after every usage error.
constexpr const char* kUsage =
    "usage: gamehost-pack --game DIR --bundle DIR\n"
    "\n"
    "Packs every file of the game folder DIR into BUNDLE/media/launch.storyboardc, a zip archive\n"
    "encrypted with the password that gamehost derives from BUNDLE/Info.plist (CFBundleExecutable)\n"
    "and BUNDLE/ad.bin. Change either file and the game must be packed again.\n"
    "\n"
    "  --game DIR     the game folder (index.html and what it loads)\n"
    "  --bundle DIR   the bundle folder holding Info.plist and ad.bin\n"
    "  --help         this text\n";

// Exit code 2 marks a usage error, distinct from 1 for a failed pack.
int usageError(const std::string& message) {
  std::cerr << "gamehost-pack: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path game, bundle;
  // A repeated option keeps its last folder, and the value is taken as it is, even when it starts
  // with "--".
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (option != "--game" && option != "--bundle") return usageError("unknown option " + option);
    if (i + 1 == argc) return usageError(option + " needs a folder");
    (option == "--game" ? game : bundle) = argv[++i];
  }
  // Checked after the loop, so the two options may come in either order.
  if (game.empty() || bundle.empty()) return usageError("both --game and --bundle are needed");

  gamehost::GamePacker packer(deployment::kArchiveWord);
  const auto files = packer.pack(game, bundle);
  if (!files) {
    std::cerr << "gamehost-pack: " << packer.error() << "\n";
    return 1;
  }
  // The printed path is built here from the bundle and does not come from the packer.
  std::cout << "gamehost-pack: packed " << *files << " files into "
            << (bundle / "media" / "launch.storyboardc").string() << "\n";
  return 0;
}
