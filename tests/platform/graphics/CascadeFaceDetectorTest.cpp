/*
 * Checks CascadeFaceDetector, which loads a cascade file with detectorOfType and then returns the
 * face rectangles featuresInImage finds. The rectangles are given in the bitmap's pixels with y
 * counted up from the bottom, whatever scale the Image has. The tests cover one face in a
 * portrait, none in a photograph without a face, none in a zero-width bitmap, and an error naming
 * the missing file and the opencv-data package.
 */
#include "platform/graphics/CascadeFaceDetector.h"

#include <gtest/gtest.h>

#include "tests/support/ImageOps.h"

using testing_support::photograph;

namespace {

TEST(CascadeFaceDetectorTest, FindsTheFaceInThePhotographInBottomUpPixels) {
  auto detector = platform::CascadeFaceDetector::detectorOfType();
  ASSERT_TRUE(detector.ok()) << detector.error().description;
  // The portrait is read at scale 2: the bounds stay in the bitmap's pixels.
  auto portrait = photograph("face.png");
  // The new Image shares the portrait's surface through an added cairo reference, giving the same
  // pixels at scale 2.
  const platform::Image atScale2(platform::CairoSurface(cairo_surface_reference(portrait->bitmap())), 2.0);

  const auto faces = detector.value()->featuresInImage(atScale2);

  ASSERT_EQ(faces.size(), 1u);
  // About x 176, y 66, 95 × 95 counted from the top of the 512-pixel-high bitmap.
  EXPECT_NEAR(faces[0].origin.x, 176, 8);
  // Flipping the top-down box gives a bottom-up y of 512 − 66 − 95 = 351.
  EXPECT_NEAR(faces[0].origin.y, 512 - 66 - 95, 8);
  EXPECT_NEAR(faces[0].size.width, 95, 10);
  // Detected faces are square.
  EXPECT_EQ(faces[0].size.width, faces[0].size.height);
}

TEST(CascadeFaceDetectorTest, FindsNoFaceInTheCoffeeCup) {
  auto detector = platform::CascadeFaceDetector::detectorOfType();
  ASSERT_TRUE(detector.ok());
  EXPECT_TRUE(detector.value()->featuresInImage(*photograph("no-face.png")).empty());
}

TEST(CascadeFaceDetectorTest, AMissingCascadeIsAnErrorNamingTheFileAndThePackage) {
  auto detector = platform::CascadeFaceDetector::detectorOfType("/nonexistent/haarcascade.xml");
  ASSERT_FALSE(detector.ok());
  EXPECT_EQ(detector.error().domain, platform::CascadeFaceDetector::kErrorDomain);
  EXPECT_NE(detector.error().description.find("/nonexistent/haarcascade.xml"), std::string::npos);
  EXPECT_NE(detector.error().description.find("opencv-data"), std::string::npos);
}

TEST(CascadeFaceDetectorTest, AnEmptyBitmapHasNoFaces) {
  auto detector = platform::CascadeFaceDetector::detectorOfType();
  ASSERT_TRUE(detector.ok());
  // A zero-width ARGB surface has no pixels to search.
  const platform::Image empty(platform::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 40)), 1.0);
  EXPECT_TRUE(detector.value()->featuresInImage(empty).empty());
}

}  // namespace
