/*
 * Tests that TQImageView::quicklySetBackgroundImageName looks up an image by name, makes it
 * stretchable about its centre with tiling, and sets it on the view, and that a name with no image
 * empties the view. Each case first writes a solid-colour picture under a file name into the
 * bundle, so the lookup by name has something to find.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "tests/support/PictureBundle.h"
#include "uikit/TQImageView.h"

namespace gamehost {

namespace {

using platform::EdgeInsets;
using platform::Image;

// The file name may carry an @2x suffix, so the pixel size and the expected caps differ by the
// image's scale.
struct BackgroundCase {
  const char* title;
  const char* file;
  int pixelWidth;
  int pixelHeight;
  EdgeInsets caps;
  friend void PrintTo(const BackgroundCase& item, std::ostream* out) { *out << item.title; }
};

class QuicklySetBackgroundImageName : public ::testing::TestWithParam<BackgroundCase> {
 protected:
  testing_support::PictureBundle bundle;
  platform::ImageView view{platform::Rect(0, 0, 100, 40)};
};

TEST_P(QuicklySetBackgroundImageName, StretchesTheNamedImageAroundItsCentre) {
  const auto& c = GetParam();
  ASSERT_TRUE(bundle.writePicture(c.file, c.pixelWidth, c.pixelHeight, 0x336699));
  TQImageView::quicklySetBackgroundImageName(view, "background");
  const auto image = view.image();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->capInsets(), c.caps);
  EXPECT_EQ(image->resizingMode(), Image::ResizingMode::Tile);
  // Matching the bitmap of a fresh imageNamed lookup shows the view holds a resizable form of the
  // named image, not a redrawn copy.
  EXPECT_EQ(image->bitmap(), Image::imageNamed("background")->bitmap()) << "the named image's own bitmap";
}

INSTANTIATE_TEST_SUITE_P(
    Images, QuicklySetBackgroundImageName,
    ::testing::Values(BackgroundCase{"TwentyByTen", "background.png", 20, 10, {5, 10, 5, 10}},
                      // Caps are half the size in points, whatever the pixels.
                      BackgroundCase{"TwentyByTenAtScale2", "background@2x.png", 40, 20, {5, 10, 5, 10}},
                      BackgroundCase{"OddSizesHalved", "background.png", 21, 11, {5.5, 10.5, 5.5, 10.5}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(QuicklySetBackgroundImageName, ANameOfNoImageLeavesTheViewWithout) {
  ASSERT_TRUE(bundle.writePicture("background.png", 20, 10, 0x336699));
  TQImageView::quicklySetBackgroundImageName(view, "background");
  ASSERT_NE(view.image(), nullptr);
  // A name with no image clears the earlier image instead of leaving it on the view.
  TQImageView::quicklySetBackgroundImageName(view, "missing");
  EXPECT_EQ(view.image(), nullptr);
}

}  // namespace

}  // namespace gamehost
