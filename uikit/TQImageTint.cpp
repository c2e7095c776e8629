/*
 * Tints an image by filling its area with a colour and drawing the image over the fill with a
 * blend mode. The shorter overloads choose DestinationIn or Overlay and pass on an alpha.
 */
#include "platform/graphics/GraphicsImageContext.h"
#include "uikit/TQImage.h"

namespace gamehost {

using platform::BlendMode;
using platform::Color;
using platform::Image;

std::shared_ptr<Image> TQImage::imageWithTintColor(const Image& image, const Color& tintColor, BlendMode blendMode,
                                                   double alpha) {
  const platform::Rect whole{{0.0, 0.0}, image.size()};
  return platform::GraphicsImageContext::imageByDrawing(whole.size, false, 0.0,
                                                        [&](platform::GraphicsContext& context) {
                                                          // The alpha is applied only to the fill. The image
                                                          // itself is always blended at 1.0.
                                                          context.setFillColor(tintColor.withAlpha(alpha));
                                                          context.fillRect(whole);
                                                          image.drawInRect(context, whole, blendMode, 1.0);
                                                        });
}

std::shared_ptr<Image> TQImage::imageWithTintColor(const Image& image, const Color& tintColor) {
  // DestinationIn keeps the fill only where the image is opaque, so the result is the image's
  // shape in the tint colour.
  return imageWithTintColor(image, tintColor, BlendMode::DestinationIn, 1.0);
}

std::shared_ptr<Image> TQImage::imageWithGradientTintColor(const Image& image, const Color& tintColor) {
  return imageWithTintColor(image, tintColor, BlendMode::Overlay, 1.0);
}

std::shared_ptr<Image> TQImage::imageWithTintColor(const Image& image, const Color& tintColor, double alpha) {
  // Overlay, with the caller's alpha applied to the tint fill.
  return imageWithTintColor(image, tintColor, BlendMode::Overlay, alpha);
}

}  // namespace gamehost
