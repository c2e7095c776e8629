/*
 * Packs a game folder into an encrypted zip inside a bundle. pack checks the inputs, derives the
 * password from the bundle and the stored word, has writeArchive write a side file, and renames
 * that file over the archive. Every failure goes through fail, which records the message in error_
 * and returns none, so each step can return its result directly. pack clears error_ at the start
 * of each run.
 */
#include "tools/GamePacker.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/archive/GameArchive.h"
#include "platform/foundation/Bundle.h"
#include "platform/zip/ZipWriter.h"

namespace gamehost {

namespace fs = std::filesystem;

namespace {

// The game's folders and files, each folder before what it holds, in a stable order so that the same
// game packs the same way.
std::vector<fs::directory_entry> gameEntries(const fs::path& game, std::error_code& error) {
  std::vector<fs::directory_entry> entries;
  // Stops at the first error and leaves it in error for the caller.
  for (fs::recursive_directory_iterator it(game, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(*it);
  }
  // Paths compare element by element, so a folder sorts before everything beneath it; the
  // iteration order of the directory itself is unspecified.
  std::ranges::sort(entries, [](const auto& a, const auto& b) { return a.path() < b.path(); });
  return entries;
}

// What keeps the game from being packed for the bundle, if anything.
std::optional<std::string> inputProblem(const fs::path& game, const fs::path& bundle) {
  std::error_code ignored;
  // The checks run in this order, and the first problem found is the one reported.
  if (!fs::is_directory(game, ignored)) return "game folder not found: " + game.string();
  const platform::Bundle info(bundle);
  if (!info.pathForResource("Info", "plist")) return "Info.plist not found in " + bundle.string();
  if (!info.infoDictionary()) return "Info.plist is not a property list: " + (bundle / "Info.plist").string();
  if (!info.pathForResource("ad", "bin")) return "ad.bin not found in " + bundle.string();
  return std::nullopt;
}

}  // namespace

GamePacker::GamePacker(std::string word) : word_(std::move(word)) {}

std::nullopt_t GamePacker::fail(std::string message) {
  error_ = std::move(message);
  return std::nullopt;
}

std::optional<size_t> GamePacker::pack(const fs::path& game, const fs::path& bundle) {
  error_.clear();
  if (const auto problem = inputProblem(game, bundle)) return fail(*problem);
  const auto password = GameArchive::password(platform::Bundle(bundle), word_);
  const auto archive = bundle / (std::string(GameArchive::kResourceName) + "." + GameArchive::kResourceType);
  std::error_code error;
  fs::create_directories(archive.parent_path(), error);
  if (error) return fail(archive.parent_path().string() + ": " + error.message());

  // Written aside and moved into place, so a failed run leaves the previous archive whole.
  auto partial = archive;
  partial += ".partial";
  const auto packed = writeArchive(game, partial, password);
  if (packed) {
    // If the rename fails, the message is recorded and control falls through to remove the side
    // file.
    fs::rename(partial, archive, error);
    if (!error) return packed;
    fail(archive.string() + ": " + error.message());
  }
  // The removal's own error is not reported, because error_ already holds the reason for the
  // failure.
  fs::remove(partial, error);
  return std::nullopt;
}

std::optional<size_t> GamePacker::writeArchive(const fs::path& game, const fs::path& archive,
                                               const std::string& password) {
  std::error_code error;
  const auto entries = gameEntries(game, error);
  if (error) return fail(game.string() + ": " + error.message());
  platform::ZipWriter writer;
  if (!writer.create(archive, password)) return fail(writer.lastError()->description);
  size_t files = 0;
  for (const auto& entry : entries) {
    // Archive names are relative to the game folder and use '/' separators on every platform.
    const auto name = entry.path().lexically_relative(game).generic_string();
    if (entry.is_directory(error)) {
      if (!writer.addFolder(name, entry.path())) return fail(writer.lastError()->description);
    } else if (entry.is_regular_file(error)) {
      if (!writer.addFile(name, entry.path())) return fail(writer.lastError()->description);
      // Only regular files are counted; folders are added to the archive but not counted.
      ++files;
    } else {
      // Any entry that is neither, a socket for example, stops the whole pack.
      return fail("not a file or folder: " + entry.path().string());
    }
  }
  // Closing can fail as well, and the count is answered only after a successful close.
  if (!writer.close()) return fail(writer.lastError()->description);
  return files;
}

}  // namespace gamehost
