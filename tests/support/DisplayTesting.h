#pragma once
#include <cairo.h>
#include <glib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace testing_support {

// For tests that run GTK for real: iterates GLib's main context until `done` holds or a real-time
// limit passes (the web engine works in other processes); answers `done()`.
inline bool runMainContextUntil(const std::function<bool()>& done,
                                std::chrono::seconds limit = std::chrono::seconds(40)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
  return done();
}

// The pixel of an ARGB32 image at (x, y) as 0xAARRGGBB, premultiplied as Cairo keeps it.
inline std::uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
  const auto* data = cairo_image_surface_get_data(image);
  return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
}

// The colour of an opaque pixel as 0xRRGGBB.
inline std::uint32_t rgbAt(cairo_surface_t* image, int x, int y) { return pixelAt(image, x, y) & 0xFFFFFF; }

// A PNG file read into a Cairo image; `read()` tells whether it could be.
struct PngImage {
  explicit PngImage(const std::filesystem::path& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
  ~PngImage() { cairo_surface_destroy(surface); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  [[nodiscard]] bool read() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  cairo_surface_t* surface;
};

}  // namespace testing_support
