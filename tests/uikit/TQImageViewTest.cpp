#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/ImageView.h"
#include "tests/support/PictureBundle.h"
#include "uikit/TQImageView.h"

namespace gamehost {

namespace {

using platform::EdgeInsets;
using platform::Image;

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
  TQImageView::quicklySetBackgroundImageName(view, "missing");
  EXPECT_EQ(view.image(), nullptr);
}

// A subclass with a part of its own, which the copy does not keep.
class FramedPicture : public platform::ImageView {
 public:
  using ImageView::ImageView;
  int frameWidth = 3;
};

TEST(TQImageViewCopy, IsAPlainImageViewWithTheListedPropertiesOnly) {
  FramedPicture original(platform::Rect(10, 20, 30, 40));
  const auto picture = Image::imageWithDrawing({4, 4}, 1.0, [](cairo_t*) {});
  original.setImage(picture);
  original.setContentMode(platform::ContentMode::ScaleAspectFit);
  original.setAlpha(0.5);
  original.setBackgroundColor(platform::Color::rgba(0, 1, 0));
  original.setHidden(true);
  original.setClipsToBounds(true);
  original.setTag(7);
  original.addSubview(std::make_shared<platform::View>());

  const auto copy = TQImageView::copy(original);

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(typeid(*copy), typeid(platform::ImageView));
  EXPECT_EQ(copy->frame(), platform::Rect(10, 20, 30, 40));
  EXPECT_EQ(copy->image(), picture) << "the very image";
  EXPECT_EQ(copy->contentMode(), platform::ContentMode::ScaleAspectFit);
  EXPECT_EQ(copy->alpha(), 0.5);
  EXPECT_EQ(copy->backgroundColor(), platform::Color::rgba(0, 1, 0));
  EXPECT_TRUE(copy->isHidden());
  EXPECT_FALSE(copy->clipsToBounds()) << "not on the list";
  EXPECT_EQ(copy->tag(), 0) << "not on the list";
  EXPECT_TRUE(copy->subviews().empty()) << "not on the list";
}

TEST(TQImageViewCopy, OfAnEmptyViewIsEmpty) {
  const platform::ImageView original(platform::Rect(0, 0, 5, 5));
  const auto copy = TQImageView::copy(original);
  EXPECT_EQ(copy->image(), nullptr);
  EXPECT_EQ(copy->backgroundColor(), std::nullopt);
  EXPECT_FALSE(copy->isHidden());
  EXPECT_EQ(copy->alpha(), 1.0);
}

}  // namespace

}  // namespace gamehost
