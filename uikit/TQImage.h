#pragma once
#include <memory>
#include <optional>

#include "platform/ui/BlendMode.h"
#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"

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
  // drawn as stored, so the receiver's own orientation and scale are not applied.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithOrientation(
      const std::shared_ptr<platform::Image>& image, long orientation);
  // The whole picture, proportions kept, centred on white in an image of the target size (each side
  // truncated to whole points) at scale 1.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithWhiteBackgroundAndSize(const platform::Image& image,
                                                                                         platform::Size size);

  // Stretching around a fixed centre.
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
  [[nodiscard]] static std::shared_ptr<platform::Image> createImageWithColor(const std::optional<platform::Color>& color);
  // The picture with the watermark stretched over `rect`, at the screen's scale; none draws no watermark.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithWaterMask(
      const platform::Image& image, const std::shared_ptr<platform::Image>& waterMask, const platform::Rect& rect);

  // Tinting: a canvas filled with the colour at `alpha` (replacing the colour's own), the picture drawn
  // over it once with the blend mode, at the screen's scale.
  [[nodiscard]] static std::shared_ptr<platform::Image> imageWithTintColor(const platform::Image& image,
                                                                            const platform::Color& tintColor,
                                                                            platform::BlendMode blendMode,
                                                                            double alpha);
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
};

}  // namespace gamehost
