#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ARGBBitmapContext.h"
#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/FaceDetector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Point.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"

namespace gamehost {

// The kit's image operations. Each opens and closes its own drawing on the calling thread, keeps no
// state and returns a new image.
class TQImage {
 public:
  TQImage() = delete;

  // --- Content and face-centred crop, rotated watermark, masks, background, blur and scaling ---

  // A bitmap context in the "premultiplied alpha first" byte order (alpha, red, green, blue) over a
  // zeroed buffer of W × H × 4 bytes of its own. The context goes before the buffer it draws into.
  struct ARGBBitmap {
    std::unique_ptr<std::uint8_t[]> pixels;
    std::unique_ptr<platform::ARGBBitmapContext> context;
  };
  // The context for the image's bitmap, or none after writing "Memory not allocated!" (no buffer, or
  // a bitmap past platform::BitmapLimits) or "Context not created!" (a zero side) to stderr.
  [[nodiscard]] static std::optional<ARGBBitmap> createARGBBitmapContextSelf(const platform::Image& image);

  // A square crop of the bitmap (top-down pixels) centred on the mean of the faces that `detector`
  // finds, or on the middle of the box that holds content, and kept inside that box; the whole
  // bitmap when there is no such square. The first form asks a new low-accuracy face detector.
  [[nodiscard]] static platform::Rect getHasInfoRect(const platform::Image& image);
  [[nodiscard]] static platform::Rect getHasInfoRect(const platform::Image& image,
                                                     const platform::FaceDetector& detector);

  // The bitmap at scale 1.0 with `watermark`, scaled by `scale` and turned counterclockwise by `angle`
  // radians about its own centre, centred on `centerPoint` (top-down pixels of the bitmap).
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithWarterImage(const platform::Image& image,
                                                                             const platform::Image& watermark,
                                                                             platform::Point centerPoint,
                                                                             double angle, double scale);

  // The image at scale 1.0 with bands along its edges, each the given fraction of the height (top,
  // bottom) or width (left, right), covered once in `color`.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithMasksInPercent(const platform::Image& image,
                                                                                const platform::EdgeInsets& insets,
                                                                                const platform::Color& color);

  // The main bundle's image `name` made stretchable about its middle: cap insets of half its size in
  // points on every side, stretched (not tiled); none when no image of that name exists.
  [[nodiscard]] static std::shared_ptr<platform::Image> quicklyBackgroundImageWithImageName(const std::string& name);

  // A blurred copy at scale 1.0 over the blur's whole output extent (larger than the bitmap by
  // platform::GaussianBlur::extentGrowth on every side); none past platform::BitmapLimits.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithGaussianBlurByRadius(const platform::Image& image,
                                                                                      double radius);

  // A copy at scale 1.0 that fills `size` (sides truncated to whole pixels) with the aspect ratio kept,
  // centred, the overflow cut off. None for an image or a canvas with a zero side, or past
  // platform::BitmapLimits. The two names give the same result.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithScaledToSize(const platform::Image& image,
                                                                              platform::Size size);
  [[nodiscard]] static std::shared_ptr<platform::Image> thumbnailImageWithSize(const platform::Image& image,
                                                                               platform::Size size);
};

}  // namespace gamehost
