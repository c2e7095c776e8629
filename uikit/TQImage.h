#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/ARGBBitmapContext.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/Color.h"
#include "platform/geometry/EdgeInsets.h"
#include "platform/graphics/FaceDetector.h"
#include "platform/graphics/Image.h"
#include "platform/geometry/Point.h"
#include "platform/geometry/Rect.h"
#include "platform/geometry/Size.h"

namespace gamehost {

// The kit's image operations. Each begins and ends its own image contexts on the calling thread, keeps
// nothing and returns a new image (the receiver itself only where an operation says so). Where an image
// context cannot be made (a size below one pixel, or beyond the largest bitmap) the result is none.
class TQImage {
 public:
  TQImage() = delete;

  // Orientation and fitted copies.
  // The picture turned by a half (1) or a quarter turn (2 counter-clockwise, 3 clockwise), or copied
  // upright (any other value), into a new image of scale 1; 0 gives the receiver itself. The bitmap is
  // drawn as stored, so the receiver's own orientation and scale are not applied. None without a receiver,
  // as with each operation below that takes the receiver as a shared image.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithOrientation(
      const std::shared_ptr<platform::Image>& image, long orientation);
  // The whole picture, proportions kept, centred on white in an image of the target size (each side
  // truncated to whole points) at scale 1.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithWhiteBackgroundAndSize(const platform::Image& image,
                                                                                        platform::Size size);

  // Stretching around a fixed centre.
  // The band left of the centre drawn (target − width) / 2 wide, the rest after it, as a resizable image
  // at the screen's scale; the receiver itself when the band is narrower than one point.
  [[nodiscard]] static std::shared_ptr<platform::Image> scaleExcludeCenterWithCenterWidth(
      const std::shared_ptr<platform::Image>& image, double centerWidth, double targetWidth,
      const platform::EdgeInsets& capInsets);
  // Caps kept, both bands stretched so that the centre's middle lies at `anchorX` of the target width,
  // then the middle row stretched between the top and bottom caps; a new image of scale 1 whose pixels
  // number the target size times the receiver's scale.
  [[nodiscard]] static std::shared_ptr<platform::Image> scaleExcludeCenterWithCenterWidth(
      const platform::Image& image, double centerWidth, platform::Size targetSize, double capWidth, double capTop,
      double capBottom, double anchorX);

  // Rounded corners, colour swatch and watermark.
  // The picture clipped to a rounded rectangle inset by the border width, over the whole rounded rectangle
  // filled with the border colour (none keeps the context's initial black); the receiver itself when the
  // border is wider than the radius.
  [[nodiscard]] static std::shared_ptr<platform::Image> makeRoundCornersWithRadius(
      const std::shared_ptr<platform::Image>& image, double radius, const std::optional<platform::Color>& borderColor,
      double borderWidth);
  // The picture clipped to a rounded rectangle, at the receiver's scale.
  [[nodiscard]] static std::shared_ptr<platform::Image> makeRoundCornersWithRadius(const platform::Image& image,
                                                                                   double radius);
  // A 2 × 2 image of scale 1 filled with the colour; transparent for none.
  [[nodiscard]] static std::shared_ptr<platform::Image> createImageWithColor(
      const std::optional<platform::Color>& color);
  // The picture with the watermark stretched over `rect`, at the screen's scale; none draws no watermark.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithWaterMask(
      const platform::Image& image, const std::shared_ptr<platform::Image>& waterMask, const platform::Rect& rect);

  // Tinting: a canvas filled with the colour at `alpha` (replacing the colour's own), the picture drawn
  // over it once with the blend mode, at the screen's scale.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithTintColor(const platform::Image& image,
                                                                           const platform::Color& tintColor,
                                                                           platform::BlendMode blendMode, double alpha);
  // A silhouette of the picture in the colour (destination-in, alpha 1).
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithTintColor(const platform::Image& image,
                                                                           const platform::Color& tintColor);
  // The picture overlaid on the colour (overlay, alpha 1).
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithGradientTintColor(const platform::Image& image,
                                                                                   const platform::Color& tintColor);
  // The picture overlaid on the colour at `alpha`.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithTintColor(const platform::Image& image,
                                                                           const platform::Color& tintColor,
                                                                           double alpha);

  // Content and face-centred crop, rotated watermark, masks, background, blur and scaling.

  // A bitmap context in the "premultiplied alpha first" byte order (alpha, red, green, blue) over a
  // zeroed buffer of W × H × 4 bytes of its own. The context goes before the buffer it draws into.
  struct ARGBBitmap {
    std::unique_ptr<std::uint8_t[]> pixels;
    std::unique_ptr<platform::ARGBBitmapContext> context;
  };
  // The context for the image's bitmap, or none after writing "Memory not allocated!" (no buffer, or
  // a bitmap larger than platform::Bitmap allows) or "Context not created!" (a zero side) to stderr.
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
  // platform::GaussianBlur::extentGrowth on every side); none when that is larger than a bitmap may be.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithGaussianBlurByRadius(const platform::Image& image,
                                                                                      double radius);

  // A copy at scale 1.0 that fills `size` (sides truncated to whole pixels) with the aspect ratio kept,
  // centred, the overflow cut off. None for an image with a zero side or a canvas that no bitmap may
  // have (a side below one pixel, or too large). The two names give the same result.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithScaledToSize(const platform::Image& image,
                                                                              platform::Size size);
  [[nodiscard]] static std::shared_ptr<platform::Image> thumbnailImageWithSize(const platform::Image& image,
                                                                               platform::Size size);
};

}  // namespace gamehost
