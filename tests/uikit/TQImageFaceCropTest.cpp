/*
 * Checks TQImage::getHasInfoRect. It finds the box of pixels that are neither near white nor near
 * black in any channel, reading only sampled rows. It then returns a square inside that box,
 * centred on the box's middle or moved toward the faces a detector reports. GivenFaces stands in
 * for the detector: it answers with fixed rectangles and counts its calls. Other tests cover the
 * whole-bitmap answer when no bitmap context can be made, and the zeroed alpha-first buffer of
 * createARGBBitmapContextSelf.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ImageOps.h"
#include "uikit/TQImage.h"

using platform::Rect;
using testing_support::fill;
using testing_support::pictureOf;

namespace gamehost {
namespace {

// Reports the faces it is given and counts how often it is asked.
class GivenFaces : public platform::FaceDetector {
 public:
  explicit GivenFaces(std::vector<Rect> faces = {}) : faces_(std::move(faces)) {}
  std::vector<Rect> featuresInImage(const platform::Image&) const override {
    ++asked;
    return faces_;
  }
  // Mutable so the const featuresInImage can count; the tests expect 1 after each crop and 0 when
  // no context could be made.
  mutable int asked = 0;

 private:
  std::vector<Rect> faces_;
};

// Grey 128 counts as content and white 255 does not, so these two helpers place content boxes
// exactly.
void white(cairo_t* context, int width, int height) { fill(context, 0, 0, width, height, 255, 255, 255); }
void grey(cairo_t* context, double x, double y, double width, double height) {
  fill(context, x, y, width, height, 128, 128, 128);
}

TEST(TQImageFaceCropTest, SquaresTheContentBoxAroundItsMiddleOrTheFaces) {
  struct Case {
    std::string name;
    int width, height;
    std::function<void(cairo_t*)> drawing;
    std::vector<Rect> faces;  // bottom-up
    Rect expected;
  };
  const std::vector<Case> cases = {
      {"all white", 100, 100, [](cairo_t* c) { white(c, 100, 100); }, {}, {0, 0, 100, 100}},
      {"grey block", 100, 100, [](cairo_t* c) { white(c, 100, 100), grey(c, 20, 30, 40, 50); }, {}, {21, 36, 37, 37}},
      {"grey block and a face", 100, 100, [](cairo_t* c) { white(c, 100, 100), grey(c, 20, 30, 40, 50); },
       {{20, 40, 20, 20}}, {21, 32, 37, 37}},
      {"all grey", 100, 100, [](cairo_t* c) { grey(c, 0, 0, 100, 100); }, {}, {1, 1, 97, 97}},
      {"only row 5, between sampled rows", 100, 100, [](cairo_t* c) { white(c, 100, 100), grey(c, 0, 5, 100, 1); },
       {}, {0, 0, 100, 100}},
      {"side 2", 100, 100, [](cairo_t* c) { white(c, 100, 100), grey(c, 40, 40, 3, 3); }, {}, {0, 0, 100, 100}},
      {"9 x 9, every line sampled", 9, 9, [](cairo_t* c) { white(c, 9, 9), grey(c, 2, 2, 4, 4); }, {}, {3, 3, 1, 1}},
  };
  for (const auto& c : cases) {
    const auto picture = pictureOf(c.width, c.height, c.drawing);
    const GivenFaces faces(c.faces);
    EXPECT_EQ(TQImage::getHasInfoRect(*picture, faces), c.expected) << c.name;
    // Each crop asks the detector exactly once, even when it has no faces to give.
    EXPECT_EQ(faces.asked, 1) << c.name;
  }
}

// A channel at 20 or below, or at 235 or above, rules a pixel out: 21 and 234 grey count as
// content, while pure red, black, white, and one channel at 20 or 235 do not.
TEST(TQImageFaceCropTest, ContentIsNeitherNearBlackNorNearWhiteInAnyChannel) {
  struct Case {
    int red, green, blue;
    bool content;
  };
  const Case cases[] = {{255, 0, 0, false},      {0, 0, 0, false},         {255, 255, 255, false},
                        {21, 21, 21, true},      {234, 234, 234, true},    {20, 128, 128, false},
                        {128, 128, 235, false},  {128, 128, 128, true}};
  for (const auto& c : cases) {
    const auto picture = pictureOf(30, 30, [&](cairo_t* context) { fill(context, 0, 0, 30, 30, c.red, c.green, c.blue); });
    // A picture that is all content gives 1,1,27,27, the same one-pixel inset and three-pixel
    // shrink as above; without content the full 30 × 30 comes back.
    const Rect expected = c.content ? Rect(1, 1, 27, 27) : Rect(0, 0, 30, 30);
    EXPECT_EQ(TQImage::getHasInfoRect(*picture, GivenFaces()), expected) << c.red << "," << c.green << "," << c.blue;
  }
}

// A 200-pixel-wide picture: a grey block over columns 100..199 of every row, and a grey line over
// columns 0..99 of one row only. The line widens the box to column 0 only when its row is sampled,
// which moves the crop square from x 100 to x 0.
TEST(TQImageFaceCropTest, OnlyTheSampledRowsAreRead) {
  struct Case {
    int height;
    int row;
    bool sampled;
    double x;  // the crop's left edge
  };
  // The sampling step follows the height: every row below 20 pixels, every 2nd row at 20 and 25,
  // every 10th at 105. The expected x values also change with height, because the square's side
  // follows the box's height.
  const Case cases[] = {
      {9, 5, true, 96},                            // below 20 pixels every row
      {20, 2, true, 91},     {20, 3, false, 141},  // every 2nd row
      {25, 24, true, 88},    {25, 23, false, 138},
      {105, 100, true, 48},  {105, 95, false, 101},  // every 10th row
  };
  for (const auto& c : cases) {
    const auto picture = pictureOf(200, c.height, [&](cairo_t* context) {
      white(context, 200, c.height);
      grey(context, 100, 0, 100, c.height);
      grey(context, 0, c.row, 100, 1);
    });
    EXPECT_EQ(TQImage::getHasInfoRect(*picture, GivenFaces()).origin.x, c.x)
        << "height " << c.height << ", line at row " << c.row << (c.sampled ? " (sampled)" : " (not sampled)");
  }
}

TEST(TQImageFaceCropTest, CentresTheSquareOnTheFaceInThePhotograph) {
  // The portrait on a grey canvas twice its width, 256 pixels from the left: the content box is the
  // whole canvas, so only the face can pull the square away from the middle.
  const auto portrait = testing_support::photograph("face.png");
  const auto canvas = pictureOf(1024, 512, [&](cairo_t* context) {
    grey(context, 0, 0, 1024, 512);
    portrait->drawInRect(context, {256, 0, 512, 512});
  });

  // With no detector argument, the default detector looks for the face in the photograph.
  const Rect crop = TQImage::getHasInfoRect(*canvas);
  const Rect middle = TQImage::getHasInfoRect(*canvas, GivenFaces());

  EXPECT_EQ(middle, Rect(257, 1, 509, 509));
  // The face is found about 176 + 95 / 2 pixels into the portrait: a crop from 256 + 223.5 − 255.5.
  EXPECT_NEAR(crop.origin.x, 225, 6);
  EXPECT_EQ(crop.origin.y, 1);
  EXPECT_EQ(crop.size, platform::Size(509, 509));
  testing_support::writeImageOpsArtefact(*platform::Image::imageWithDrawing({1024, 512}, 1.0, [&](cairo_t* context) {
    canvas->drawInRect(context, {0, 0, 1024, 512});
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_set_line_width(context, 4);
    cairo_rectangle(context, crop.origin.x, crop.origin.y, crop.size.width, crop.size.height);
    cairo_stroke(context);
  }), "face-crop");
}

TEST(TQImageFaceCropTest, WithoutAFaceThePhotographIsCroppedAroundItsContent) {
  const auto cup = testing_support::photograph("no-face.png");
  const Rect crop = TQImage::getHasInfoRect(*cup);
  // With no face found, the default detector must give the same crop as an empty GivenFaces. The
  // bounds only require a crop at least 380 wide that ends within 600 × 400.
  EXPECT_EQ(crop, TQImage::getHasInfoRect(*cup, GivenFaces()));
  EXPECT_GE(crop.size.width, 380);
  EXPECT_LE(crop.origin.x + crop.size.width, 600);
  EXPECT_LE(crop.origin.y + crop.size.height, 400);
}

TEST(TQImageFaceCropTest, WithoutAContextItSaysWhyAndAnswersTheWholeBitmapWithoutAskingForFaces) {
  struct Case {
    int width, height;
    std::string message;
  };
  // A zero width or height, or a side past the limit, makes the bitmap context fail, and each
  // failure prints its own message to stderr.
  const Case cases[] = {{0, 40, "Context not created!"},
                        {40, 0, "Context not created!"},
                        {16385, 1, "Memory not allocated!"}};  // past 16384 pixels a side
  for (const auto& c : cases) {
    const platform::Image image(
        platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height)), 1.0);
    // The detector holds a face so that any call would be counted, yet asked must stay 0: the
    // fallback answers before any face search.
    const GivenFaces faces({{1, 1, 1, 1}});
    testing::internal::CaptureStderr();
    const Rect rect = TQImage::getHasInfoRect(image, faces);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(rect, Rect(0, 0, c.width, c.height));
    EXPECT_EQ(faces.asked, 0);
  }
}

TEST(TQImageFaceCropTest, TheContextIsZeroedAndHoldsTheBitmapInAlphaFirstOrder) {
  const auto picture = pictureOf(3, 1, [](cairo_t* context) { fill(context, 1, 0, 1, 1, 10, 20, 30); });
  auto bitmap = TQImage::createARGBBitmapContextSelf(*picture);
  ASSERT_TRUE(bitmap.has_value());
  const std::uint8_t* pixels = bitmap->context->data();
  // The context draws straight into the buffer held in pixels.
  EXPECT_EQ(pixels, bitmap->pixels.get());
  EXPECT_EQ(std::vector<int>(pixels, pixels + 12), std::vector<int>(12, 0));
  bitmap->context->drawImage({0, 0, 3, 1}, picture->bitmap());
  // The second pixel's bytes read alpha 255 first, then red 10, green 20, blue 30.
  EXPECT_EQ(std::vector<int>(pixels + 4, pixels + 8), (std::vector<int>{255, 10, 20, 30}));
}

}  // namespace
}  // namespace gamehost
