/*
 * Draws an image at its bitmap's pixel size onto a canvas of scale 1. One method lays a scaled
 * watermark, rotated by an angle, so that it is centred on a given point. The other paints
 * coloured bands along the edges, with widths given as fractions of the canvas. canvasOf supplies
 * the pixel size and makes either method return nullptr when the image has no usable cairo
 * surface. cornerInTurnedFrame converts the wanted centre into the corner that the rotated
 * drawImage needs.
 */
#include <cmath>

#include "platform/graphics/GraphicsImageContext.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

// The bitmap's pixel size, as points of a canvas at scale 1.0; none without a bitmap.
std::optional<platform::Size> canvasOf(const platform::Image& image) {
  cairo_surface_t* bitmap = image.bitmap();
  // A null surface or one with an error status gives no size.
  if (bitmap == nullptr || cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return platform::Size{static_cast<double>(cairo_image_surface_get_width(bitmap)),
                        static_cast<double>(cairo_image_surface_get_height(bitmap))};
}

// Where the watermark's lower-left corner goes (bottom-up) in a frame turned by `angle`, so that the
// watermark drawn there upright in that frame is centred on `center`. Single-precision steps as the
// platform's float maths takes them.
platform::Point cornerInTurnedFrame(platform::Point center, double width, double height, double angle) {
  // The half-diagonal at its angle plus the turn is the offset from the centre to the lower-left
  // corner in canvas space. That corner is then taken to polar form and the angle is subtracted,
  // giving coordinates in the rotated frame. Example: angle 0, centre (100,100) and a 40x20 mark
  // give (80,90).
  const float halfDiagonal = std::sqrt(static_cast<float>(width * width + height * height)) * 0.5f;
  const float diagonalAngle = std::atan2(static_cast<float>(height), static_cast<float>(width));
  const auto theta = static_cast<float>(static_cast<double>(diagonalAngle) + angle);
  const double cornerX = center.x - halfDiagonal * std::cos(theta);
  const double cornerY = center.y - halfDiagonal * std::sin(theta);
  const float cornerAngle = std::atan2(static_cast<float>(cornerY), static_cast<float>(cornerX));
  const double distance = std::sqrt(cornerX * cornerX + cornerY * cornerY);
  const auto turned = static_cast<float>(static_cast<double>(cornerAngle) - angle);
  return {distance * std::cos(turned), distance * std::sin(turned)};
}

}  // namespace

std::shared_ptr<platform::Image> TQImage::imageWithWarterImage(const platform::Image& image,
                                                               const platform::Image& watermark,
                                                               platform::Point centerPoint, double angle,
                                                               double scale) {
  const auto canvas = canvasOf(image);
  // A watermark without a bitmap gives nullptr as well.
  if (!canvas || watermark.bitmap() == nullptr) return nullptr;
  const double width = watermark.size().width * scale;
  const double height = watermark.size().height * scale;
  const platform::Point corner =
      cornerInTurnedFrame({centerPoint.x, canvas->height - centerPoint.y}, width, height, angle);
  return platform::GraphicsImageContext::imageByDrawing(*canvas, false, 1.0, [&](platform::GraphicsContext& context) {
    context.translateCTM(0, canvas->height);
    context.scaleCTM(1, -1);
    context.setAllowsAntialiasing(true);
    context.setShouldAntialias(true);
    context.drawImage({0, 0, canvas->width, canvas->height}, *image.cgImage());
    // Saving and restoring limits the rotation to the watermark draw.
    context.saveGState();
    context.rotateCTM(angle);
    context.drawImage({corner.x, corner.y, width, height}, *watermark.cgImage());
    context.restoreGState();
  });
}

std::shared_ptr<platform::Image> TQImage::imageWithMasksInPercent(const platform::Image& image,
                                                                  const platform::EdgeInsets& insets,
                                                                  const platform::Color& color) {
  const auto canvas = canvasOf(image);
  if (!canvas) return nullptr;
  const double width = canvas->width;
  const double height = canvas->height;
  return platform::GraphicsImageContext::imageByDrawing(*canvas, false, 1.0, [&](platform::GraphicsContext& context) {
    context.setFillColor(color);
    // The image is drawn before the bands are filled, so the bands cover it.
    image.drawInRect(context, {0, 0, width, height});
    // The insets are fractions of the canvas. Example: top 0.1 on a height of 200 gives a band 20
    // high across the top.
    context.addRect({0, 0, width, insets.top * height});
    context.addRect({0, 0, insets.left * width, height});
    context.addRect({width - insets.right * width, 0, insets.right * width, height});
    context.addRect({0, height - insets.bottom * height, width, insets.bottom * height});
    // One fill of one path (non-zero winding): where bands overlap the colour is laid once.
    context.fillPath();
  });
}

}  // namespace gamehost
