#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "uikit/controls/TQDottedView.h"

namespace gamehost {
namespace {

using platform::Color;
using platform::Rect;
using testing_support::pixelAt;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kNothing = 0x00000000;

struct Pixel {
  int x;
  int y;
};

// Drawn at scale 2, so a line of 1 point on a whole coordinate fills whole pixels. Dashes of 3 points
// are 6 pixels, as are the gaps.
struct Outline {
  const char* name;
  Rect frame;
  std::vector<Pixel> dashes;
  std::vector<Pixel> gaps;
};

TEST(TQDottedView, StrokesARectangleOrALineByTheBoundsInDashesOfThreePoints) {
  const std::vector<Outline> outlines = {
      // Left edge downwards from (1, 1): on y 1-4, off 4-7, on 7-10; bottom edge: on x 13-16, off 16-19.
      {"rectangle", {0, 0, 100, 50}, {{1, 4}, {2, 4}, {1, 16}, {28, 97}, {28, 98}}, {{1, 10}, {0, 4}, {3, 4}, {34, 97}, {100, 50}}},
      // Along the left edge from (0, 0); a rectangle here would start its dashes at y 1.
      {"vertical-line", {0, 0, 1, 80}, {{0, 0}, {0, 13}}, {{0, 8}, {1, 4}}},
      {"no-height", {0, 0, 40, 0}, {{2, 0}, {14, 0}}, {{8, 0}}},
      {"too-small-for-either-edge", {0, 0, 1.5, 1.5}, {{0, 0}, {2, 0}}, {{0, 1}, {1, 2}}},
  };
  for (const auto& outline : outlines) {
    SCOPED_TRACE(outline.name);
    TQDottedView view(outline.frame);
    const auto picture = platform::ViewRenderer::snapshot(view, 2.0);
    testing_support::keepPicture(picture.get(), "uikit", std::string("TQDottedView-") + outline.name);
    for (const auto& [x, y] : outline.dashes) EXPECT_EQ(pixelAt(picture.get(), x, y), kRed) << x << ", " << y;
    for (const auto& [x, y] : outline.gaps) EXPECT_EQ(pixelAt(picture.get(), x, y), kNothing) << x << ", " << y;
  }
}

TEST(TQDottedView, DrawsInTheColourSetAndKeepsAClearBackground) {
  TQDottedView view(Rect(0, 0, 100, 50));
  EXPECT_EQ(view.backgroundColor(), Color::clear());
  view.setDottedColor(Color::rgba(0, 0, 1));
  EXPECT_EQ(pixelAt(platform::ViewRenderer::snapshot(view, 2.0).get(), 1, 4), kBlue);

  view.setBackgroundColor(Color::white());
  view.awakeFromNib();
  EXPECT_EQ(view.backgroundColor(), Color::clear());
}

}  // namespace
}  // namespace gamehost
