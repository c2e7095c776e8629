/*
 * Redraws images into new contexts: it rounds their corners, optionally behind a border; it makes
 * a small single-colour image; and it lays a watermark over an image. Rounding with a border fills
 * an outer rounded path first, then clips to a rounded path inset by the border width and draws
 * the image inside it. The part of the fill left outside the clip is what shows as the border.
 */
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "uikit/SystemVersion.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::BezierPath;
using platform::GraphicsContext;
using platform::GraphicsImageContext;
using platform::Image;
using platform::Rect;

// The image's full extent in points, with its origin at zero.
Rect wholeOf(const Image& image) { return {{0.0, 0.0}, image.size()}; }

// The rectangle moved in by `inset` on every side; nothing when that leaves no room (CGRectInset's null).
Rect insetBy(const Rect& rect, double inset) {
  const Rect inner{rect.origin.x + inset, rect.origin.y + inset, rect.size.width - 2.0 * inset,
                   rect.size.height - 2.0 * inset};
  // Example: a rect 10 wide inset by 6 gives a width of -2, so the empty Rect{} comes back.
  return inner.size.width < 0.0 || inner.size.height < 0.0 ? Rect{} : inner;
}

}  // namespace

std::shared_ptr<Image> TQImage::makeRoundCornersWithRadius(const std::shared_ptr<Image>& image, double radius,
                                                           const std::optional<platform::Color>& borderColor,
                                                           double borderWidth) {
  // A border wider than the radius gives back the input pointer unchanged, as a null image does.
  if (!image || borderWidth > radius) return image;
  const Rect whole = wholeOf(*image);
  return GraphicsImageContext::imageByDrawing(whole.size, false, image->scale(), [&](GraphicsContext& context) {
    // Without a borderColor, no fill colour is set here before the outer fill.
    if (borderColor) context.setFillColor(*borderColor);
    BezierPath::bezierPathWithRoundedRect(whole, radius).fill();
    // The inner corners keep the full radius, so the border thickens across each corner.
    BezierPath::bezierPathWithRoundedRect(insetBy(whole, borderWidth), radius).addClip();
    // The image is drawn over the whole rect, but the inset clip keeps it inside the border.
    image->drawInRect(context, whole);
  });
}

std::shared_ptr<Image> TQImage::makeRoundCornersWithRadius(const Image& image, double radius) {
  const Rect whole = wholeOf(image);
  return GraphicsImageContext::imageByDrawing(whole.size, false, image.scale(), [&](GraphicsContext& context) {
    // Only the clip is set before the draw, so the area outside the rounded corners is never
    // drawn.
    BezierPath::bezierPathWithRoundedRect(whole, radius).addClip();
    image.drawInRect(context, whole);
  });
}

std::shared_ptr<Image> TQImage::createImageWithColor(const std::optional<platform::Color>& color) {
  // A 2x2-point context at scale 1.
  return GraphicsImageContext::imageByDrawing({2.0, 2.0}, false, 1.0, [&](GraphicsContext& context) {
    if (!color) return;  // no colour to fill with: left transparent
    context.setFillColor(*color);
    context.fillRect({0.0, 0.0, 2.0, 2.0});
  });
}

std::shared_ptr<Image> TQImage::imageWithWaterMask(const Image& image, const std::shared_ptr<Image>& waterMask,
                                                   const Rect& rect) {
  // Systems before 4.0 had no context at the screen's scale.
  const double scale = system_version::floatValue() >= 4.0f ? 0.0 : 1.0;
  const Rect whole = wholeOf(image);
  return GraphicsImageContext::imageByDrawing(whole.size, false, scale, [&](GraphicsContext& context) {
    image.drawInRect(context, whole);
    // The watermark is drawn after the image, so it sits on top. A null watermark gives a redraw
    // of the image alone.
    if (waterMask) waterMask->drawInRect(context, rect);
  });
}

}  // namespace gamehost
