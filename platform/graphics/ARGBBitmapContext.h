#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/geometry/Rect.h"

namespace platform {

// A bitmap graphics context over a caller's pixel buffer in the platform's "premultiplied alpha
// first" format with its default byte order: 8 bits per component, rows of exactly 4 × width bytes,
// and within a pixel byte 0 alpha, then red, green and blue, premultiplied by alpha. The first row
// in memory is the top row. The context never owns the buffer: the caller frees it after the
// context is gone.
//
// Drawing goes through Cairo, whose ARGB32 pixels are native-endian 32-bit words; the buffer is
// turned to that order for each drawing and back after it, so between calls it always holds the
// bytes in the order above.
class ARGBBitmapContext {
 public:
  // None for a zero or negative side, rows longer than an int counts (a width over INT_MAX / 4), or a
  // size Cairo cannot draw into.
  [[nodiscard]] static std::unique_ptr<ARGBBitmapContext> create(std::uint8_t* pixels, int width, int height);
  ~ARGBBitmapContext();
  ARGBBitmapContext(const ARGBBitmapContext&) = delete;
  ARGBBitmapContext& operator=(const ARGBBitmapContext&) = delete;

  // Draws `bitmap` (an ARGB32 image surface), as stored, stretched into `rect` given bottom-up: the
  // context's origin is its bottom-left corner, y growing upwards.
  void drawImage(const Rect& rect, cairo_surface_t* bitmap);

  [[nodiscard]] std::uint8_t* data() const { return pixels_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

 private:
  ARGBBitmapContext(std::uint8_t* pixels, int width, int height, cairo_surface_t* surface);
  // Reverses the byte order of every pixel on little-endian machines; a no-op on big-endian ones.
  void swapByteOrder();

  std::uint8_t* pixels_;
  int width_;
  int height_;
  cairo_surface_t* surface_;
};

}  // namespace platform
