#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/uikit/ImagePictures.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::Size;
using testing_support::keepPicture;

// Columns of the picture's width in points, left to right: cap red, band green, centre blue, band yellow,
// cap magenta.
std::shared_ptr<platform::Image> columnPicture(Size size, double scale, double cap, double centre) {
  return picture(size, scale, [=](platform::GraphicsContext& context) {
    const double centreStart = (size.width - centre) / 2.0;
    const double centreEnd = centreStart + centre;
    fill(context, kRed, {0, 0, cap, size.height});
    fill(context, kGreen, {cap, 0, centreStart - cap, size.height});
    fill(context, kBlue, {centreStart, 0, centre, size.height});
    fill(context, kYellow, {centreEnd, 0, size.width - cap - centreEnd, size.height});
    fill(context, kMagenta, {size.width - cap, 0, cap, size.height});
  });
}

// Rows of the picture's height in points: top cap red, middle green, bottom cap blue.
std::shared_ptr<platform::Image> rowPicture(Size size, double scale, double top, double bottom) {
  return picture(size, scale, [=](platform::GraphicsContext& context) {
    fill(context, kRed, {0, 0, size.width, top});
    fill(context, kGreen, {0, top, size.width, size.height - top - bottom});
    fill(context, kBlue, {0, size.height - bottom, size.width, bottom});
  });
}

struct FixedCentreCase {
  const char* name;
  bool rows;  // the row picture, or else the column picture
  double anchorX;
  std::vector<PixelAt> pixels;
  friend void PrintTo(const FixedCentreCase& item, std::ostream* out) { *out << item.name; }
};

class StretchToTargetSize : public ::testing::TestWithParam<FixedCentreCase> {};

// A picture of 60 × 30 points at scale 2 with centre 20, caps 10 wide and 5 high, stretched to 100 × 40.
TEST_P(StretchToTargetSize, KeepsCapsAndCentreAndStretchesTheBands) {
  const auto& c = GetParam();
  const auto image = c.rows ? rowPicture({60, 30}, 2.0, 5, 5) : columnPicture({60, 30}, 2.0, 10, 20);
  const auto result = TQImage::scaleExcludeCenterWithCenterWidth(*image, 20, {100, 40}, 10, 5, 5, c.anchorX);
  ASSERT_NE(result, nullptr);
  keepPicture(*result, "image-ops", std::string("stretch-") + c.name);
  EXPECT_EQ(result->scale(), 1.0);
  EXPECT_EQ(result->size(), (Size{200, 80}));
  expectPixels(*result, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchToTargetSize,
    ::testing::Values(
        // Columns at (0, 20), (20, 60), (80, 40), (120, 60), (180, 20).
        FixedCentreCase{"columns_centred", false, 0.5,
                        {{19, 40, kRedPixel}, {20, 40, kGreenPixel}, {79, 40, kGreenPixel}, {80, 40, kBluePixel},
                         {119, 40, kBluePixel}, {120, 40, kYellowPixel}, {179, 40, kYellowPixel},
                         {180, 40, kMagentaPixel}, {199, 79, kMagentaPixel}}},
        // Columns at (0, 20), (20, 10), (30, 40), (70, 110), (180, 20): the centre's middle at 50.
        FixedCentreCase{"columns_at_a_quarter", false, 0.25,
                        {{19, 40, kRedPixel}, {20, 40, kGreenPixel}, {29, 40, kGreenPixel}, {30, 40, kBluePixel},
                         {69, 40, kBluePixel}, {70, 40, kYellowPixel}, {179, 40, kYellowPixel},
                         {180, 40, kMagentaPixel}}},
        // Rows at (0, 10), (10, 60), (70, 10).
        FixedCentreCase{"rows", true, 0.5,
                        {{100, 9, kRedPixel}, {100, 10, kGreenPixel}, {100, 69, kGreenPixel}, {100, 70, kBluePixel},
                         {100, 79, kBluePixel}, {0, 0, kRedPixel}, {199, 79, kBluePixel}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StretchToTargetSizeTest, RoundedColumnsBeyondTheContextAreCutOff) {
  // 30 × 20 points at scale 3, centre 10, caps 2.5: columns 8, 53, 30, 53 and 8 pixels wide add up to
  // 152 in a context of 150; the centre runs from 61 to 91.
  const auto image = columnPicture({30, 20}, 3.0, 2.5, 10);
  const auto result = TQImage::scaleExcludeCenterWithCenterWidth(*image, 10, {50, 20}, 2.5, 2, 2, 0.5);
  ASSERT_NE(result, nullptr);
  keepPicture(*result, "image-ops", "stretch-scale-3");
  EXPECT_EQ(pixelWidth(*result), 150);
  EXPECT_EQ(pixelHeight(*result), 60);
  expectPixels(*result, {{4, 30, kRedPixel}, {59, 30, kGreenPixel}, {62, 30, kBluePixel}, {89, 30, kBluePixel},
                         {93, 30, kYellowPixel}, {135, 30, kYellowPixel}, {146, 30, kMagentaPixel},
                         {149, 30, kMagentaPixel}});
}

TEST(StretchToTargetSizeTest, TheBottomRowEndsAtTheTargetHeight) {
  // Th × s = 40.5 × 2 = 81: the middle row rounds to 81 − 10 − 10 = 61, the bottom takes the rest.
  const auto image = rowPicture({60, 30}, 2.0, 5, 5);
  const auto result = TQImage::scaleExcludeCenterWithCenterWidth(*image, 20, {100, 40.5}, 10, 5, 5, 0.5);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(pixelHeight(*result), 81);
  expectPixels(*result, {{100, 70, kGreenPixel}, {100, 71, kBluePixel}, {100, 80, kBluePixel}});
}

TEST(StretchToTargetSizeTest, NoImageWhenTheTargetIsEmpty) {
  const auto image = columnPicture({60, 30}, 2.0, 10, 20);
  EXPECT_EQ(TQImage::scaleExcludeCenterWithCenterWidth(*image, 20, {0, 40}, 10, 5, 5, 0.5), nullptr);
  EXPECT_EQ(TQImage::scaleExcludeCenterWithCenterWidth(*image, 20, {100, 0}, 10, 5, 5, 0.5), nullptr);
}

TEST(StretchToTargetSizeTest, NegativeBandsDoNotCrash) {
  // A target narrower than the caps and the centre, and an anchor far outside.
  const auto image = columnPicture({60, 30}, 2.0, 10, 20);
  EXPECT_NE(TQImage::scaleExcludeCenterWithCenterWidth(*image, 20, {30, 40}, 10, 5, 5, 0.5), nullptr);
  EXPECT_NE(TQImage::scaleExcludeCenterWithCenterWidth(*image, 20, {100, 40}, 10, 50, 50, 3.0), nullptr);
}

}  // namespace
}  // namespace gamehost
