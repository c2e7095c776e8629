/*
 * Keeps one process-wide home path behind a mutex, starting as "gamehost" under GLib's user data
 * folder. `setHome` replaces it and makes its folders. The documents and caches paths are built
 * from `home()` on each call, so they follow the latest `setHome`.
 */
#include "Sandbox.h"

#include <glib.h>

#include <mutex>
#include <system_error>

#include "Log.h"

namespace platform {
namespace {

std::mutex homeMutex;

// Never destroyed: background work may still reach the home (the keychain's file) while static objects
// are torn down.
std::filesystem::path& homePath() {
  static auto* home = new std::filesystem::path(std::filesystem::path(g_get_user_data_dir()) / "gamehost");
  return *home;
}

}  // namespace

bool Sandbox::setHome(const std::filesystem::path& home) {
  // Resolved against the working folder at this call, so a later change of that folder does not
  // move the home.
  const auto absolute = std::filesystem::absolute(home);
  {
    std::lock_guard lock(homeMutex);
    // The home is set before its folders are made, so when they cannot be made, false is answered
    // but the new home stays set.
    homePath() = absolute;
  }
  std::error_code error;
  for (const auto& folder : {absolute / "Documents", absolute / "Library" / "Caches"}) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      log("Cannot create " + folder.string() + ": " + error.message());
      return false;
    }
  }
  return true;
}

std::filesystem::path Sandbox::home() {
  std::lock_guard lock(homeMutex);
  return homePath();
}

std::filesystem::path Sandbox::documentsDirectory() { return home() / "Documents"; }

std::filesystem::path Sandbox::cachesDirectory() { return home() / "Library" / "Caches"; }

}  // namespace platform
