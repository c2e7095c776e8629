#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/graphics/CairoSurface.h"
#include "platform/geometry/Rect.h"

namespace platform {

// A bitmap as stored: pixels with neither a scale nor an orientation (the mobile platform's CGImage).
// Premultiplied ARGB32, first row on top. Never changes once made, so it may be shared freely.
class Bitmap {
 public:
  static constexpr const char* kErrorDomain = "platform.bitmap";
  enum class ErrorCode : long { NotEncoded = 1 };

  // The largest bitmap made: a side of 16384 pixels, 256 million pixels in all.
  static constexpr std::int64_t kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = 256'000'000;
  // Whether a bitmap of that many pixels may be made: each side at least one, none beyond the largest.
  [[nodiscard]] static bool isAllowedSize(double width, double height);

  // A transparent bitmap, or none for a size that is not allowed.
  [[nodiscard]] static std::shared_ptr<Bitmap> create(int width, int height);
  // Takes another reference to an ARGB32 image surface, which nobody may draw into afterwards.
  explicit Bitmap(cairo_surface_t* surface);

  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  // For drawing from; never to be drawn into.
  [[nodiscard]] cairo_surface_t* surface() const { return surface_.get(); }

  // A copy of the pixels under `rect` (pixels, origin top left), the rectangle first widened outwards
  // to whole pixels and then clipped to the bitmap (CGImageCreateWithImageInRect); none when nothing
  // of it lies on the bitmap.
  [[nodiscard]] std::shared_ptr<Bitmap> croppedToRect(const Rect& rect) const;

  // PNG keeps the alpha; JPEG (quality 0 to 1) has none, so transparent pixels come out black.
  [[nodiscard]] Result<std::string> pngData() const;
  [[nodiscard]] Result<std::string> jpegData(double quality) const;

 private:
  CairoSurface surface_;
};

}  // namespace platform
