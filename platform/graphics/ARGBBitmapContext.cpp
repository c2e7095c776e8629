/*
 * Wraps the caller's buffer in a Cairo ARGB32 surface without copying it, and owns only that
 * surface. drawImage swaps the pixels into Cairo's word order, draws through a y-flipped
 * GraphicsContext, flushes, then swaps them back.
 */
#include "platform/graphics/ARGBBitmapContext.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"

namespace platform {

std::unique_ptr<ARGBBitmapContext> ARGBBitmapContext::create(std::uint8_t* pixels, int width, int height) {
  // Rows of 4 × width bytes must fit in an int.
  if (pixels == nullptr || width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4) return nullptr;
  const int stride = width * 4;
  // A stride other than exactly 4 × width would not match the caller's rows, so such a width is
  // refused.
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != stride) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  // Even a failed create gives a surface that must be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::unique_ptr<ARGBBitmapContext>(new ARGBBitmapContext(pixels, width, height, surface));
}

ARGBBitmapContext::ARGBBitmapContext(std::uint8_t* pixels, int width, int height, cairo_surface_t* surface)
    : pixels_(pixels), width_(width), height_(height), surface_(surface) {}

ARGBBitmapContext::~ARGBBitmapContext() { cairo_surface_destroy(surface_); }

void ARGBBitmapContext::drawImage(const Rect& rect, cairo_surface_t* bitmap) {
  swapByteOrder();
  // The swap changed the pixels behind Cairo's back, so Cairo must drop any cached view of them.
  cairo_surface_mark_dirty(surface_);
  {
    GraphicsContext context(surface_);
    // Maps y to height − y: with height 100, a rect from y 0 to 10 lands on memory rows 90 to 99.
    context.translateCTM(0, height_);
    context.scaleCTM(1, -1);
    context.drawImage(rect, Bitmap(bitmap));
  }
  // The context is already gone when the scope ends. The flush then puts Cairo's writes in the
  // buffer before the bytes are swapped back.
  cairo_surface_flush(surface_);
  swapByteOrder();
}

void ARGBBitmapContext::swapByteOrder() {
  if constexpr (std::endian::native == std::endian::big) return;
  // The product is taken in size_t, so width × height cannot overflow int.
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t word;
    std::memcpy(&word, pixels_ + i * 4, 4);
    // Bytes A, R, G, B read as a little-endian word put B on top; reversed, A is the top byte, as
    // ARGB32 wants.
    word = __builtin_bswap32(word);
    std::memcpy(pixels_ + i * 4, &word, 4);
  }
}

}  // namespace platform
