#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace gamehost {

// Packs a game folder into a bundle's game archive ("media/launch.storyboardc"), encrypted with the
// password that start-up derives from that bundle's Info.plist and "ad.bin".
class GamePacker {
 public:
  explicit GamePacker(std::string word);

  // Answers the number of files packed, or none with `error()` telling why.
  [[nodiscard]] std::optional<size_t> pack(const std::filesystem::path& game, const std::filesystem::path& bundle);
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  [[nodiscard]] std::optional<size_t> writeArchive(const std::filesystem::path& game,
                                                   const std::filesystem::path& archive, const std::string& password);
  std::nullopt_t fail(std::string message);

  std::string word_;
  std::string error_;
};

}  // namespace gamehost
