#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Deployment.h"
#include "tests/support/GameTree.h"
#include "tests/support/TempDir.h"
#include "tools/GamePacker.h"

namespace testing_support {

// A bundle the launch sequence starts from: Info.plist with the identifier, a default ad configuration
// without entries, and the sample game (written under `scratch`) packed with the build's archive word.
inline void writeLaunchBundle(const std::filesystem::path& bundle, const std::string& identifier,
                              const std::filesystem::path& scratch) {
  writeFile(bundle / "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>)" + identifier + R"(</string>
  <key>CFBundleExecutable</key><string>gamehost</string>
</dict></plist>)");
  writeFile(bundle / "ad.bin", R"({"result":0,"ad":[]})");
  writeSampleGame(scratch / "game");
  gamehost::GamePacker packer(deployment::kArchiveWord);
  EXPECT_TRUE(packer.pack(scratch / "game", bundle)) << packer.error();
}

}  // namespace testing_support
