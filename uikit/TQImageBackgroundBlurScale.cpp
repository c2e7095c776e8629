#include <cmath>

#include "platform/graphics/GraphicsImageContext.h"
#include "platform/graphics/GaussianBlur.h"
#include "uikit/StretchableAroundCentre.h"
#include "uikit/TQImage.h"

namespace gamehost {

std::shared_ptr<platform::Image> TQImage::quicklyBackgroundImageWithImageName(const std::string& name) {
  // The caps of the kit's other backgrounds, stretched instead of tiled.
  const auto background = StretchableAroundCentre::named(name);
  if (!background) return nullptr;
  return background->resizableImageWithCapInsets(background->capInsets(), platform::Image::ResizingMode::Stretch);
}

std::shared_ptr<platform::Image> TQImage::imageWithGaussianBlurByRadius(const platform::Image& image,
                                                                        double radius) {
  return platform::GaussianBlur::outputImage(image, static_cast<float>(radius));
}

std::shared_ptr<platform::Image> TQImage::imageWithScaledToSize(const platform::Image& image, platform::Size size) {
  const platform::Size source = image.size();
  if (!(source.width > 0 && source.height > 0)) return nullptr;
  const platform::Size canvas{std::trunc(size.width), std::trunc(size.height)};
  // Products before the division; equal ratios fill the height.
  platform::Rect drawn;
  if (size.width * source.height > size.height * source.width) {
    const double drawnHeight = size.width * source.height / source.width;
    drawn = {0, (size.height - drawnHeight) * 0.5, size.width, drawnHeight};
  } else {
    const double drawnWidth = size.height * source.width / source.height;
    drawn = {(size.width - drawnWidth) * 0.5, 0, drawnWidth, size.height};
  }
  // None for a canvas that no bitmap may have. In place: copying a doubled photograph out of a context
  // took longer than scaling it.
  return platform::GraphicsImageContext::imageByDrawingInPlace(
      canvas, [&](platform::GraphicsContext& context) {
        // Normal blending at full opacity: Cairo's fill, several times faster at this size than the
        // clip-and-paint that other blend modes need.
        image.drawInRect(context.cairo(), drawn);
      });
}

std::shared_ptr<platform::Image> TQImage::thumbnailImageWithSize(const platform::Image& image, platform::Size size) {
  return imageWithScaledToSize(image, size);
}

}  // namespace gamehost
