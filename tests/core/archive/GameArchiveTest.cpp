/*
 * Tests GameArchive::password, which derives a 32-digit uppercase hex digest from a bundle's
 * executable name, a word and the text of its ad.bin. Also tests GameArchive::adText, which reads
 * that file. Each bundle case writes only the files it has into a fresh temporary folder. Missing
 * and undecodable ad text give the same digest, and a missing executable key and a missing
 * Info.plist share another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/archive/GameArchive.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/TempDir.h"

namespace gamehost {

using testing_support::TempDir;
using testing_support::writeFile;

namespace {

constexpr const char* kWord = "abcdefghi";
constexpr const char* kAdText = R"({"result":0,"ad":[]})";

std::string infoPlist(const std::optional<std::string>& executable) {
  std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.example.game</string>)";
  // The executable key is left out when none is given, giving a plist without it.
  if (executable) plist += "<key>CFBundleExecutable</key><string>" + *executable + "</string>";
  return plist + "</dict></plist>";
}

struct BundleCase {
  const char* title;
  std::optional<std::string> plist;
  std::optional<std::string> adBytes;
  const char* password;  // MD5 of the concatenation, worked out apart from the code under test
  friend void PrintTo(const BundleCase& item, std::ostream* out) { *out << item.title; }
};

class GameArchivePassword : public testing::TestWithParam<BundleCase> {};

TEST_P(GameArchivePassword, IsTheDigestOfExecutableWordAndAdText) {
  TempDir bundle;
  if (GetParam().plist) writeFile(bundle / "Info.plist", *GetParam().plist);
  if (GetParam().adBytes) writeFile(bundle / "ad.bin", *GetParam().adBytes);
  EXPECT_EQ(GameArchive::password(platform::Bundle(bundle.path()), kWord), GetParam().password);
}

// Each case's title becomes its test name, so a failure names the bundle that broke.
INSTANTIATE_TEST_SUITE_P(
    Bundles, GameArchivePassword,
    testing::Values(BundleCase{"Complete", infoPlist("gamehost"), kAdText, "034122853D09A34817AD5F1B2B561FC4"},
                    BundleCase{"NonAsciiAdText", infoPlist("gamehost"), "{\"a\":\"\xe4\xb8\xad\"}",
                               "0448B9B93BC6D77EDBF02C581141626F"},
                    BundleCase{"AdMissing", infoPlist("gamehost"), std::nullopt, "958B95B327174A19AA34E6575A019736"},
                    BundleCase{"AdNotUtf8", infoPlist("gamehost"), "{\xff\xfe}", "958B95B327174A19AA34E6575A019736"},
                    BundleCase{"ExecutableMissing", infoPlist(std::nullopt), kAdText,
                               "D21D76CF56593E841D288AAEE3B7B63A"},
                    BundleCase{"InfoPlistMissing", std::nullopt, kAdText, "D21D76CF56593E841D288AAEE3B7B63A"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(GameArchive, PartsGivenDirectlyMatchTheBundle) {
  // The overload that takes the executable name and optional ad text directly gives the same
  // digests as the "Complete" and "AdMissing" bundles.
  EXPECT_EQ(GameArchive::password("gamehost", std::string(kAdText), kWord), "034122853D09A34817AD5F1B2B561FC4");
  EXPECT_EQ(GameArchive::password("gamehost", std::nullopt, kWord), "958B95B327174A19AA34E6575A019736");
}

TEST(GameArchive, AdTextIsReadWhole) {
  TempDir bundle;
  // The length 15 keeps the newline, the zero byte and "tail"; adText must return all of them
  // rather than stop at the zero.
  const std::string bytes("{\"ad\":[]}\n\0tail", 15);
  writeFile(bundle / "ad.bin", bytes);
  EXPECT_EQ(GameArchive::adText(platform::Bundle(bundle.path())), bytes);
}

}  // namespace

}  // namespace gamehost
