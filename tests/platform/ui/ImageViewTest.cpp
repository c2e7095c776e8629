#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/DisplayTesting.h"

using platform::Rect;
using testing_support::pixelAt;

namespace {

// A 2×2 picture: red, green above; blue, white below.
std::shared_ptr<platform::Image> quarters() {
  return platform::Image::imageWithDrawing({2, 2}, 1.0, [](cairo_t* context) {
    const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
      cairo_set_source_rgb(context, colours[i][0], colours[i][1], colours[i][2]);
      cairo_rectangle(context, i % 2, i / 2, 1, 1);
      cairo_fill(context);
    }
  });
}

TEST(ImageView, StretchesItsPictureOverItsBoundsToTheEdges) {
  platform::ImageView view(Rect(0, 0, 100, 60));
  EXPECT_EQ(pixelAt(platform::ViewRenderer::snapshot(view, 1.0).get(), 50, 30), 0u) << "nothing without a picture";

  view.setImage(quarters());
  const auto shot = platform::ViewRenderer::snapshot(view, 1.0);
  EXPECT_EQ(pixelAt(shot.get(), 20, 10), 0xFFFF0000u);
  EXPECT_EQ(pixelAt(shot.get(), 80, 10), 0xFF00FF00u);
  EXPECT_EQ(pixelAt(shot.get(), 20, 50), 0xFF0000FFu);
  EXPECT_EQ(pixelAt(shot.get(), 80, 50), 0xFFFFFFFFu);
  EXPECT_EQ(pixelAt(shot.get(), 0, 0), 0xFFFF0000u) << "no fade at the edges";
  EXPECT_EQ(pixelAt(shot.get(), 99, 59), 0xFFFFFFFFu) << "no fade at the edges";
}

TEST(ImageView, ANewPictureAsksTheWindowToRedisplay) {
  auto window = std::make_shared<platform::Window>(Rect(0, 0, 100, 100));
  auto view = std::make_shared<platform::ImageView>(Rect(0, 0, 10, 10));
  window->addSubview(view);
  int redisplays = 0;
  window->setDisplayHandler([&] { ++redisplays; });
  const auto picture = quarters();
  view->setImage(picture);
  EXPECT_EQ(redisplays, 1);
  view->setImage(nullptr);
  EXPECT_EQ(redisplays, 2);
}

}  // namespace
