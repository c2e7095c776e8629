#include "core/settings/TQFileManager.h"

#include <fstream>
#include <system_error>

#include "platform/foundation/FileContents.h"
#include "platform/foundation/Sandbox.h"

namespace gamehost {

namespace {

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
  // An unreadable source still leaves a target, an empty one.
  const std::string bytes = platform::FileContents::read(source).valueOr("");
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gamehost
