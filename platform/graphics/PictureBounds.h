#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"

namespace platform {

// Which pictures from outside reach a decoder at all, and what of them, so that decoding one is
// bounded in work and not only in pixels.
//
// Only PNG, JPEG and GIF are taken, told by their first bytes (never by an address or a content type)
// and read by GdkPixbuf's loader of that type: the other loaders do far more than decode pixels (an
// SVG draws filters and loads the pictures it embeds, an XPM is spooled to a temporary file). A JPEG
// of more than kMaxJpegScans scans is refused, for each scan is a pass over the whole picture. Of a
// GIF only the first frame goes on, and only when it lies within its canvas, itself within the
// limit. Of a PNG only the chunks its pixels are drawn from go on (PngEssentialChunks). A PNG's or
// JPEG's size is left to the decoder, which tells it before any pixel.
//
// Refusals are errors of Image::kErrorDomain: UnsupportedFormat (also a PNG whose chunks, or a JPEG
// whose segments, cannot be walked within its bytes), TooComplex, TooLarge; bytes of a recognised kind
// that are not whole are NotAnImage.
class PictureBounds {
 public:
  static constexpr std::size_t kMaxJpegScans = 100;

  // What goes to the decoder: `bytes`, then `ending`.
  struct Admitted {
    const char* loaderType;
    std::string_view bytes;
    std::string_view ending;
    // What `bytes` views when they are a copy rather than the caller's own: shared, so that the view
    // holds wherever the admission is taken.
    std::shared_ptr<const std::string> copy = nullptr;
  };
  [[nodiscard]] static Result<Admitted> admit(std::string_view bytes, int maxSide);
  // The refusal of a picture of `width` x `height` pixels, over `maxSide` on a side.
  [[nodiscard]] static Error tooLarge(int width, int height, int maxSide);

 private:
  [[nodiscard]] static Result<Admitted> admitPng(std::string_view bytes);
  [[nodiscard]] static Result<Admitted> admitJpeg(std::string_view bytes);
  [[nodiscard]] static Result<Admitted> admitGif(std::string_view bytes, int maxSide);
};

}  // namespace platform
