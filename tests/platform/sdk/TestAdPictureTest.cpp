// Each network's test banner, rendered as the window would draw it and kept as a picture in the build's
// test-artefacts folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/AdNetworkABannerView.h"
#include "platform/sdk/AdNetworkBBannerView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/ManualMainLoop.h"

using testing_support::pixelAt;
using testing_support::rgbAt;

namespace {

// Snapshots are rendered at twice the view's size in points.
constexpr double kScale = 2.0;

struct PictureCase {
  const char* name;
  // A banner view of the network, loaded; it has its ad half a second later.
  std::function<std::shared_ptr<platform::View>()> load;
  // Colours as 0xRRGGBB, compared with what rgbAt reads.
  std::uint32_t fill;
  std::uint32_t border;
  friend void PrintTo(const PictureCase& item, std::ostream* out) { *out << item.name; }
};

// No delegate is set: only the drawing is checked.
std::shared_ptr<platform::View> loadedA(platform::AdNetworkAAdSize size) {
  auto view = platform::AdNetworkABannerView::create(size);
  view->setAdUnitID("ca-app-pub-0000000000000000/0000000000");
  view->loadRequest(platform::AdNetworkARequest());
  return view;
}

// The same frame as the NetworkB traits use.
std::shared_ptr<platform::View> loadedB() {
  auto view = platform::AdNetworkBBannerView::create();
  view->setAdUnitTag("7654321");
  view->setFrame(platform::Rect(0, 0, 320, 48));
  view->start();
  return view;
}

class TestAdPicture : public ::testing::TestWithParam<PictureCase> {
 protected:
  // Both scripts are shared by the process; resetting both gives each case the default answer
  // whichever network it loads.
  TestAdPicture() { resetScripts(); }
  ~TestAdPicture() override { resetScripts(); }
  static void resetScripts() {
    platform::AdNetworkAScript::shared().reset();
    platform::AdNetworkBScript::shared().reset();
  }

  // Writes the picture to <artefacts>/sdk/<name>.png; a failed write fails the test but does not
  // stop it.
  static void keep(cairo_surface_t* image, const std::string& name) {
    const auto folder = std::filesystem::path(TEST_ARTEFACTS) / "sdk";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(cairo_surface_write_to_png(image, (folder / (name + ".png")).c_str()), CAIRO_STATUS_SUCCESS);
  }

  testing_support::ManualMainLoop main;
};

TEST_P(TestAdPicture, ABannerWithItsAdShowsFillBorderAndText) {
  const auto view = GetParam().load();
  // Before the answer the snapshot's pixel at (1, 1) is all zero.
  EXPECT_EQ(pixelAt(platform::ViewRenderer::snapshot(*view, kScale).get(), 1, 1), 0u) << "nothing before the ad";
  // One second passes the half-second answer.
  main.loop->advance(1);

  const auto image = platform::ViewRenderer::snapshot(*view, kScale);
  keep(image.get(), GetParam().name);
  const int width = cairo_image_surface_get_width(image.get());
  const int middle = cairo_image_surface_get_height(image.get()) / 2;
  // The top-left corner and the right edge at mid height are border, and a pixel ten in from the
  // left is fill.
  EXPECT_EQ(rgbAt(image.get(), 1, 1), GetParam().border);
  EXPECT_EQ(rgbAt(image.get(), width - 2, middle), GetParam().border);
  EXPECT_EQ(rgbAt(image.get(), 10, middle), GetParam().fill);
  // Counts pixels on the middle row that are neither fill nor border; more than 20 means text
  // crosses it.
  int textPixels = 0;
  for (int x = 0; x < width; ++x) {
    const auto rgb = rgbAt(image.get(), x, middle);
    textPixels += rgb != GetParam().fill && rgb != GetParam().border;
  }
  EXPECT_GT(textPixels, 20) << "the text is drawn across the middle";
}

// Both of network A's sizes share one pair of colours; network B has its own.
INSTANTIATE_TEST_SUITE_P(
    Networks, TestAdPicture,
    ::testing::Values(PictureCase{"network-a-portrait",
                                  [] { return loadedA(platform::AdNetworkAAdSize::smartBannerPortrait()); }, 0xFFF3C4,
                                  0xE0A000},
                      PictureCase{"network-a-landscape",
                                  [] { return loadedA(platform::AdNetworkAAdSize::smartBannerLandscape()); }, 0xFFF3C4,
                                  0xE0A000},
                      PictureCase{"network-b", loadedB, 0xD6ECFF, 0x2F80ED}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Hyphens are removed because gtest takes only letters, digits and underscores in parameter
      // names.
      std::erase(name, '-');
      return name;
    });

}  // namespace
