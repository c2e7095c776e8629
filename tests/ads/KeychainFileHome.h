#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/PlatformAdKeychain.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/support/SQLiteFiles.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// The ad mediation's items in the keychain file of a sandbox home of their own, as the program keeps
// them, so that another connection can hold the file's lock as another process does.
struct KeychainFileHome {
  TempDir home;
  std::shared_ptr<gamehost::PlatformAdKeychain> keychain;

  KeychainFileHome() {
    EXPECT_TRUE(platform::Sandbox::setHome(home.path()));
    keychain = std::make_shared<gamehost::PlatformAdKeychain>(AdTestWorld::kBundleIdentifier);
  }

  [[nodiscard]] static std::filesystem::path file() { return platform::Keychain::standard()->databaseFile(); }
  // The item as the file holds it, read past the process's keychain; "" when missing.
  [[nodiscard]] static std::string inFile(const std::string& item) {
    const auto values = readColumn(file(), "SELECT value FROM items WHERE service = '" + item + "'");
    return values.empty() ? "" : values.front();
  }
};

}  // namespace testing_support
