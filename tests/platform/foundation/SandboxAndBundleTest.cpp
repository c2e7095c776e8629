/*
 * Checks Sandbox and Bundle. Setting the sandbox home creates its Documents and Library/Caches
 * folders, and it fails when the path cannot be made. A Bundle finds resources by name and type
 * under its path and reads an XML Info.plist into a dictionary. Bundle::main hands out an owning
 * pointer, so a bundle taken before setMainPath changes keeps its old path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TempDir.h"

using platform::Bundle;
using platform::Sandbox;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(Sandbox, HomeHoldsDocumentsAndCaches) {
  TempDir home;
  ASSERT_TRUE(Sandbox::setHome(home.path()));
  EXPECT_EQ(Sandbox::documentsDirectory(), home.path() / "Documents");
  EXPECT_EQ(Sandbox::cachesDirectory(), home.path() / "Library" / "Caches");
  EXPECT_TRUE(std::filesystem::is_directory(Sandbox::documentsDirectory()));
  EXPECT_TRUE(std::filesystem::is_directory(Sandbox::cachesDirectory()));
}

TEST(Sandbox, UnmakeableHomeAnswersFalse) {
  TempDir dir;
  writeFile(dir / "file", "x");
  // A regular file sits where a folder of the path must be, so the home cannot be created.
  EXPECT_FALSE(Sandbox::setHome(dir / "file" / "home"));
}

// The main bundle was handed out by reference, which setMainPath then destroyed under its holder.
TEST(Bundle, MainBundleHeldStaysWholeWhenTheMainPathChanges) {
  TempDir first, second;
  writeFile(first / "ad.bin", "{}");
  Bundle::setMainPath(first.path());
  // held keeps the first main bundle alive while setMainPath replaces it below.
  const auto held = Bundle::main();
  Bundle::setMainPath(second.path());

  EXPECT_EQ(held->bundlePath(), first.path());
  EXPECT_EQ(held->pathForResource("ad", "bin"), first / "ad.bin");
  EXPECT_EQ(Bundle::main()->bundlePath(), second.path());
}

TEST(Bundle, ResourcePathByNameAndType) {
  TempDir dir;
  writeFile(dir / "ad.bin", "{}");
  writeFile(dir / "media" / "launch.storyboardc", "zip");
  std::filesystem::create_directories(dir / "folder.bin");
  Bundle bundle(dir.path());
  EXPECT_EQ(bundle.pathForResource("ad", "bin"), dir / "ad.bin");
  // A name may include a subfolder, and the type is appended as the extension.
  EXPECT_EQ(bundle.pathForResource("media/launch", "storyboardc"), dir / "media" / "launch.storyboardc");
  EXPECT_FALSE(bundle.pathForResource("missing", "bin"));
  // Only files count: a folder named folder.bin is not a resource.
  EXPECT_FALSE(bundle.pathForResource("folder", "bin"));
}

TEST(Bundle, ReadsXmlInformationPropertyList) {
  TempDir dir;
  writeFile(dir / "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.game</string>
  <key>CFBundleExecutable</key><string>Game</string>
  <key>noScaleForAdsTag</key><true/>
  <key>Count</key><integer>3</integer>
</dict></plist>)");
  Bundle bundle(dir.path());
  const auto info = bundle.infoDictionary();
  ASSERT_TRUE(info);
  EXPECT_EQ((*info)["noScaleForAdsTag"], true);
  EXPECT_EQ((*info)["Count"], 3);
  EXPECT_EQ(bundle.infoString("CFBundleIdentifier"), "com.example.game");
  // infoString answers only for string values, so the integer Count gives nothing.
  EXPECT_FALSE(bundle.infoString("Count")) << "not a text";
  EXPECT_FALSE(bundle.infoString("Missing"));
}

TEST(Bundle, MissingOrBrokenPropertyListIsNone) {
  TempDir dir;
  Bundle bundle(dir.path());
  EXPECT_FALSE(bundle.infoDictionary());
  // A file that does not parse as a property list gives no dictionary, the same as no file at all.
  writeFile(dir / "Info.plist", "not a plist");
  EXPECT_FALSE(bundle.infoDictionary());
}
