/*
 * Tests lookup of pictures by name in the main bundle. A fixture writes PNG files into a bundle of
 * its own and sets the screen scale, putting the old scale back afterwards. The parameterised
 * cases check which of a plain and an @2x file is chosen for each screen scale, that either gives
 * the same size in points, and which names find nothing. Further tests show that a file that is
 * not a picture gives none, that a found image is kept and shared per name, that a miss is looked
 * up again, and that a new main bundle path changes what is found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/MainScreenScale.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureBundle.h"
#include "tests/support/TempDir.h"

using platform::Image;
using testing_support::rgbAt;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// A bundle of the test's own as the main bundle, on a screen of the test's scale, put back after.
class NamedImages : public ::testing::Test {
 protected:
  // The scale in place before the test is saved here and restored on destruction, so a test's
  // setScreenScale never reaches the next test.
  NamedImages() : oldScale_(platform::MainScreenScale::value()) {}
  ~NamedImages() override { platform::MainScreenScale::set(oldScale_); }

  static void setScreenScale(double scale) { platform::MainScreenScale::set(scale); }
  // ASSERT_TRUE can only return from a void function, so the check sits in this helper; a failed
  // write ends the helper but not the test body.
  void writePicture(const std::string& file, int width, int height, std::uint32_t rgb) {
    ASSERT_TRUE(bundle_.writePicture(file, width, height, rgb));
  }

  testing_support::PictureBundle bundle_;

 private:
  double oldScale_;
};

// One lookup case gives which files exist, the screen's scale, the name asked for, and the colour
// and scale expected; the colour tells which file was read.
struct LookupCase {
  const char* title;
  bool single;  // "icon.png", 10 × 6 red pixels
  bool twice;   // "icon@2x.png", 20 × 12 blue pixels
  double screenScale;
  const char* name;
  std::optional<std::uint32_t> colour;  // none: no image
  double scale;
  friend void PrintTo(const LookupCase& item, std::ostream* out) { *out << item.title; }
};

class NamedImageLookup : public NamedImages, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(NamedImageLookup, PrefersThePictureForTheScreensScale) {
  const auto& c = GetParam();
  if (c.single) writePicture("icon.png", 10, 6, kRed);
  if (c.twice) writePicture("icon@2x.png", 20, 12, kBlue);
  setScreenScale(c.screenScale);

  const auto image = Image::imageNamed(c.name);
  if (!c.colour) {
    EXPECT_EQ(image, nullptr);
    return;
  }
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->scale(), c.scale);
  EXPECT_EQ(image->size(), (platform::Size{10, 6})) << "either file is 10 × 6 points";
  EXPECT_EQ(rgbAt(image->bitmap(), 0, 0), *c.colour);
}

// A triple screen still gets the @2x file, the largest there is. With only one file, that file is
// used whatever the screen, at its own scale. A .png extension matches both files, while .jpg, an
// unknown name or an empty one gives nothing.
INSTANTIATE_TEST_SUITE_P(Files, NamedImageLookup,
                         ::testing::Values(LookupCase{"DoubleOnADoubleScreen", true, true, 2.0, "icon", kBlue, 2.0},
                                           LookupCase{"DoubleOnATripleScreen", true, true, 3.0, "icon", kBlue, 2.0},
                                           LookupCase{"SingleOnASingleScreen", true, true, 1.0, "icon", kRed, 1.0},
                                           LookupCase{"NameWithItsExtension", true, true, 2.0, "icon.png", kBlue, 2.0},
                                           LookupCase{"OnlySingleOnADoubleScreen", true, false, 2.0, "icon", kRed, 1.0},
                                           LookupCase{"OnlyDoubleOnASingleScreen", false, true, 1.0, "icon", kBlue,
                                                      2.0},
                                           LookupCase{"DoubleByItsOwnName", false, true, 1.0, "icon@2x", kBlue, 2.0},
                                           LookupCase{"NoSuchName", true, true, 2.0, "other", std::nullopt, 0},
                                           LookupCase{"AnotherExtension", true, true, 2.0, "icon.jpg", std::nullopt, 0},
                                           LookupCase{"EmptyName", true, true, 2.0, "", std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(NamedImages, AFileThatIsNotAPictureGivesNone) {
  testing_support::writeFile(bundle_ / "broken.png", "not a picture");
  // A file whose bytes do not decode gives no image, the same as a missing name.
  EXPECT_EQ(Image::imageNamed("broken"), nullptr);
}

TEST_F(NamedImages, OneSharedImagePerName) {
  writePicture("icon.png", 10, 6, kRed);
  const auto first = Image::imageNamed("icon");
  ASSERT_NE(first, nullptr);
  // Deleting the file after the first lookup shows that the second lookup returns the kept image
  // rather than reading the disk.
  std::filesystem::remove(bundle_ / "icon.png");
  EXPECT_EQ(Image::imageNamed("icon"), first) << "kept, not read again";
}

TEST_F(NamedImages, ANameNotFoundIsLookedForAgain) {
  // A miss is not remembered, so a file written after it is found on the next call.
  EXPECT_EQ(Image::imageNamed("late"), nullptr);
  writePicture("late.png", 4, 4, kRed);
  EXPECT_NE(Image::imageNamed("late"), nullptr);
}

TEST_F(NamedImages, AnotherMainBundleHasPicturesOfItsOwn) {
  writePicture("icon.png", 10, 6, kRed);
  ASSERT_NE(Image::imageNamed("icon"), nullptr);
  testing_support::TempDir other;
  // Once the path points at an empty folder, the earlier bundle's icon is no longer found, even
  // though it was already looked up.
  platform::Bundle::setMainPath(other.path());
  EXPECT_EQ(Image::imageNamed("icon"), nullptr);
}

}  // namespace
