#include "core/settings/TQFileManager.h"

#include <system_error>

#include "platform/foundation/FileContents.h"
#include "platform/foundation/Sandbox.h"

namespace gamehost {

namespace {

// The settings database and its backup, the only files copied: a few settings and a cached answer.
constexpr std::size_t kMaxCopiedBytes = 64 * 1024 * 1024;

// A name is appended as a component even when it starts with "/", as a path-component join does.
std::filesystem::path join(const std::filesystem::path& folder, const std::string& name) {
  return folder / std::filesystem::path(name).relative_path();
}

bool existsAt(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

std::filesystem::path TQFileManager::getFilePath(const std::string& name) {
  return join(platform::Sandbox::documentsDirectory(), name);
}

std::filesystem::path TQFileManager::getTempFilePath(const std::string& name) {
  return join(platform::Sandbox::cachesDirectory(), name);
}

bool TQFileManager::isFileExists(const std::string& name) { return existsAt(getFilePath(name)); }

bool TQFileManager::isTempFileExists(const std::string& name) { return existsAt(getTempFilePath(name)); }

void TQFileManager::copyFileFromFilePath(const std::filesystem::path& source, const std::filesystem::path& target) {
  // An unreadable source still leaves a target, an empty one. Written by renaming, so a link at the
  // target is replaced, never written through.
  const auto bytes = platform::FileContents::read(source, kMaxCopiedBytes).valueOr(std::nullopt);
  static_cast<void>(platform::FileContents::writeAtomically(target, bytes.value_or("")));
}

}  // namespace gamehost
