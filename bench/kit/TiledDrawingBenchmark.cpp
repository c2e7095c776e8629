// Drawing a tiled stretchable image into a fixed 100 × 100 canvas as its rectangle grows, against Cairo
// filling the same canvas with the same picture as a repeating pattern, in the same run.
//
//   bench_tiles [--runs R]
//
// The work should follow the canvas, not the rectangle: the figures stay flat from 100 × 100 to 1e17 wide.
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/Measure.h"
#include "platform/graphics/Image.h"

namespace {

constexpr int kSide = 100;
constexpr int kDrawsPerRun = 50;

// 5 × 5 points, a one-point frame around a 3 × 3 middle; tiled with caps of 1.
std::shared_ptr<platform::Image> framedPicture() {
  const auto picture = platform::Image::imageWithDrawing({5, 5}, 1.0, [](cairo_t* context) {
    cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
    cairo_paint(context);
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 1, 1, 1, 3);
    cairo_fill(context);
    cairo_set_source_rgb(context, 0, 0, 1);
    cairo_rectangle(context, 3, 1, 1, 3);
    cairo_fill(context);
  });
  return picture->resizableImageWithCapInsets({1, 1, 1, 1}, platform::Image::ResizingMode::Tile);
}

double ours(cairo_t* context, const platform::Image& image, const platform::Rect& rect) {
  return bench::seconds(
             [&] {
               for (int i = 0; i < kDrawsPerRun; ++i) image.drawInRect(context, rect);
               return true;
             },
             "bench_tiles") /
         kDrawsPerRun;
}

double peer(cairo_t* context, cairo_surface_t* bitmap) {
  return bench::seconds(
             [&] {
               for (int i = 0; i < kDrawsPerRun; ++i) {
                 cairo_set_source_surface(context, bitmap, 0, 0);
                 cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_REPEAT);
                 cairo_rectangle(context, 0, 0, kSide, kSide);
                 cairo_fill(context);
               }
               return true;
             },
             "bench_tiles") /
         kDrawsPerRun;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = bench::Options::parse(argc, argv);
  const auto image = framedPicture();
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  cairo_t* context = cairo_create(canvas);
  struct Size {
    const char* name;
    platform::Rect rect;
  };
  const Size sizes[] = {{"100 x 100", {0, 0, 100, 100}},
                        {"30000 x 30000", {0, 0, 30000, 30000}},
                        {"1e8 x 10", {0, 0, 1e8, 10}},
                        {"1e17 x 10", {0, 0, 1e17, 10}}};
  std::printf("a 5 x 5 picture tiled (caps of 1) on a %d x %d canvas; medians of %d runs of %d draws\n\n", kSide, kSide,
              options.runs, kDrawsPerRun);
  std::printf("%-16s %14s %16s %8s\n", "rectangle", "ours per draw", "pattern per draw", "ratio");
  for (const auto& size : sizes) {
    std::vector<double> oursTimes, peerTimes;
    for (int run = -1; run < options.runs; ++run) {  // run -1 warms caches and is not counted
      const double a = ours(context, *image, size.rect);
      const double b = peer(context, image->bitmap());
      if (run < 0) continue;
      oursTimes.push_back(a);
      peerTimes.push_back(b);
    }
    const double a = bench::median(oursTimes), b = bench::median(peerTimes);
    std::printf("%-16s %11.1f us %13.1f us %8.1f\n", size.name, a * 1e6, b * 1e6, a / b);
  }
  cairo_destroy(context);
  cairo_surface_destroy(canvas);
  return 0;
}
