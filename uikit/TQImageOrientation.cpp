/*
 * Redraws an image into a fresh bitmap context so that it comes out turned by a half turn or a
 * quarter turn, chosen by an orientation code. It also paints an image, aspect-fitted and centred,
 * onto a white canvas of a target size. turnFor maps the code to the context size and to the
 * transform steps, and truncatedToInt32 makes the context's dimensions whole before imageByDrawing
 * builds the context.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::GraphicsContext;
using platform::GraphicsImageContext;
using platform::Image;
using platform::Rect;
using platform::Size;

// The context's size and the transformation that turns the picture into it.
struct Turn {
  double width;
  double height;
  double angle;
  double tx, ty;
  double sx, sy;
};

// The turn's translations and scale factors are single-precision numbers, widened where they are used.
double single(double value) { return static_cast<double>(static_cast<float>(value)); }

// Code 1 keeps the size and turns by pi. Codes 2 and 3 swap width and height and scale by w/h and
// h/w. Any other code gives the identity. Example: a 200x100 image with code 2 gives a 100x200
// context with sx = 2 and sy = 0.5.
Turn turnFor(long orientation, double w, double h) {
  switch (orientation) {
    case 1:
      return {w, h, std::numbers::pi, -single(w), -single(h), 1.0, 1.0};
    case 2:
      return {h, w, std::numbers::pi / 2.0, 0.0, -single(h), single(w / h), single(h / w)};
    case 3:
      return {h, w, 3.0 * std::numbers::pi / 2.0, -single(w), 0.0, single(w / h), single(h / w)};
    default:
      return {w, h, 0.0, 0.0, 0.0, 1.0, 1.0};
  }
}

// Toward zero into a signed 32-bit integer, held at its limits; NaN gives 0.
double truncatedToInt32(double value) {
  // std::clamp hands a NaN back unchanged, and std::trunc would keep it, so NaN is caught before
  // either runs.
  if (std::isnan(value)) return 0.0;
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  return std::trunc(std::clamp(value, low, high));
}

}  // namespace

std::shared_ptr<Image> TQImage::imageWithOrientation(const std::shared_ptr<Image>& image, long orientation) {
  // A null image or code 0 returns the same pointer, with no redraw.
  if (!image || orientation == 0) return image;
  const Size size = image->size();
  const Turn turn = turnFor(orientation, size.width, size.height);
  const Size contextSize{truncatedToInt32(turn.width), truncatedToInt32(turn.height)};
  return GraphicsImageContext::imageByDrawing(contextSize, false, 1.0, [&](GraphicsContext& context) {
    // Translating by the context height and then flipping y makes the frame bottom-up before the
    // turn and the image's own offsets are applied.
    context.translateCTM(0.0, turn.height);
    context.scaleCTM(1.0, -1.0);
    context.rotateCTM(turn.angle);
    context.translateCTM(turn.tx, turn.ty);
    context.scaleCTM(turn.sx, turn.sy);
    // The draw rect has the context's size, and the scale factors bring it back to the image's own
    // size. Example: a 200x100 image with code 2 draws a 100x200 rect, which scaling by 2 and 0.5
    // makes 200x100.
    context.drawImage({0.0, 0.0, turn.width, turn.height}, *image->cgImage());
  });
}

std::shared_ptr<Image> TQImage::imageWithWhiteBackgroundAndSize(const Image& image, Size target) {
  const double tw = target.width;
  const double th = target.height;
  const Size contextSize{truncatedToInt32(tw), truncatedToInt32(th)};
  return GraphicsImageContext::imageByDrawing(contextSize, false, 1.0, [&](GraphicsContext& context) {
    // The whole canvas is filled white first, so the bands the fitted image leaves uncovered stay
    // white.
    context.setFillColor(platform::Color::white());
    context.fillRect({0.0, 0.0, tw, th});
    // When the target is relatively wider (tw*h > th*w), the image fills the height and is centred
    // across. Example: a 300x100 target and a 100x100 image give a rect at x = 100, 100 wide and
    // 100 high.
    const double w = image.size().width;
    const double h = image.size().height;
    // Products first, divided afterwards.
    const Rect fitted = tw * h > th * w ? Rect{(tw - (th * w) / h) * 0.5, 0.0, (th * w) / h, th}
                                        : Rect{0.0, (th - (tw * h) / w) * 0.5, tw, (tw * h) / w};
    image.drawInRect(context, fitted);
  });
}

}  // namespace gamehost
