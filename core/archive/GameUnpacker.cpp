#include "core/archive/GameUnpacker.h"

#include <system_error>

#include "core/archive/GameFolderLock.h"
#include "platform/zip/ZipArchive.h"

namespace gamehost {

namespace {

constexpr const char* kErrorDomain = "core.archive";

platform::Error fileError(const std::filesystem::path& path, const std::error_code& error) {
  return platform::Error{kErrorDomain, error.value(), path.string() + ": " + error.message()};
}

platform::Result<void> extract(const std::filesystem::path& archive, const std::string& password,
                               const std::filesystem::path& into) {
  platform::ZipArchive zip;
  if (zip.open(archive, password) && zip.extractAll(into)) return {};
  return zip.lastError().value_or(platform::Error{kErrorDomain, 0, archive.string() + ": cannot unpack"});
}

// An empty folder at `to` gives way. One that holds anything makes the rename fail, and then another
// launch (one that took no lock) has put its game in place first, which is as good as ours.
platform::Result<void> moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (!error) return {};
  if (error == std::errc::directory_not_empty || error == std::errc::file_exists) {
    if (!GameUnpacker(to).folderIsEmpty()) return {};
  }
  return fileError(to, error);
}

}  // namespace

GameUnpacker::GameUnpacker(std::filesystem::path folder)
    : folder_(std::move(folder)), side_(folder_.string() + ".unpacking") {}

bool GameUnpacker::folderIsEmpty() const {
  std::error_code error;
  const std::filesystem::directory_iterator entries(folder_, error);
  return error || entries == std::filesystem::directory_iterator();
}

platform::Result<void> GameUnpacker::unpack(const std::filesystem::path& archive, const std::string& password) const {
  const auto lock = GameFolderLock::acquire(folder_);
  if (!lock) return lock.error();
  // Another launch may have held the lock to unpack the same game: then it is in place already.
  if (!folderIsEmpty()) return {};
  std::error_code error;
  std::filesystem::remove_all(side_, error);
  if (error) return fileError(side_, error);

  auto unpacked = extract(archive, password, side_);
  if (unpacked) unpacked = moveIntoPlace(side_, folder_);
  if (!unpacked) std::filesystem::remove_all(side_, error);
  return unpacked;
}

}  // namespace gamehost
