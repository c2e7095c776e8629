#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/foundation/Bundle.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// A fresh folder as the application's main bundle while the object lives, for tests of images by name;
// the bundle before it is put back after.
class PictureBundle {
 public:
  PictureBundle() : previous_(platform::Bundle::main()->bundlePath()) { platform::Bundle::setMainPath(folder_.path()); }
  ~PictureBundle() { platform::Bundle::setMainPath(previous_); }
  PictureBundle(const PictureBundle&) = delete;
  PictureBundle& operator=(const PictureBundle&) = delete;

  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

  // Copies the PNG files of `folder` (a resource folder of the source tree) into the bundle.
  void copyPicturesFrom(const std::filesystem::path& folder) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".png") std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename());
    }
  }

  // Writes a PNG of `width` × `height` pixels all of the colour 0xRRGGBB; answers whether it was written.
  bool writePicture(const std::string& file, int width, int height, std::uint32_t rgb) const {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(picture);
    cairo_set_source_rgb(context, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(context);
    cairo_destroy(context);
    const bool written = cairo_surface_write_to_png(picture, (folder_ / file).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(picture);
    return written;
  }

 private:
  TempDir folder_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
