#pragma once
// What the image-operation tests share: pictures drawn for a case, the photographs, pixel reads and
// the PNGs they leave in the build's test-artefacts/image-ops folder.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "tests/support/PictureArtefacts.h"

namespace testing_support {

// A picture of width × height pixels at `scale`, painted in pixels by `drawing`.
inline std::shared_ptr<platform::Image> pictureOf(int width, int height, const platform::Image::Drawing& drawing,
                                                  double scale = 1.0) {
  return platform::Image::imageWithDrawing({width / scale, height / scale}, scale, [&](cairo_t* context) {
    cairo_scale(context, 1.0 / scale, 1.0 / scale);
    drawing(context);
  });
}

inline void fill(cairo_t* context, double x, double y, double width, double height, int red, int green, int blue,
                 double alpha = 1.0) {
  cairo_set_source_rgba(context, red / 255.0, green / 255.0, blue / 255.0, alpha);
  cairo_rectangle(context, x, y, width, height);
  cairo_fill(context);
}

// One of the photographs in tests/fixtures/images.
inline std::shared_ptr<platform::Image> photograph(const std::string& name) {
  auto image = platform::Image::imageWithContentsOfFile(std::filesystem::path(IMAGE_FIXTURES) / name);
  EXPECT_TRUE(image.ok()) << name;
  return image.ok() ? image.value() : nullptr;
}

// The pixel at (x, y), top-down, as {alpha, red, green, blue}, premultiplied.
inline std::array<int, 4> argbAt(const platform::Image& image, int x, int y) {
  cairo_surface_t* bitmap = image.bitmap();
  cairo_surface_flush(bitmap);
  const auto* row = cairo_image_surface_get_data(bitmap) + y * cairo_image_surface_get_stride(bitmap);
  const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {static_cast<int>(word >> 24), static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
          static_cast<int>(word & 0xFF)};
}

inline int pixelWidth(const platform::Image& image) { return cairo_image_surface_get_width(image.bitmap()); }
inline int pixelHeight(const platform::Image& image) { return cairo_image_surface_get_height(image.bitmap()); }

// Spaces in `name` (a case's title) become dashes in the file's name.
inline void writeImageOpsArtefact(const platform::Image& image, std::string name) {
  std::replace(name.begin(), name.end(), ' ', '-');
  EXPECT_TRUE(keepPicture(image.bitmap(), "image-ops", name)) << name;
}

}  // namespace testing_support
