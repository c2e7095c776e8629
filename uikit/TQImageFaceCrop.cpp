#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CascadeFaceDetector.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

struct PixelSize {
  long width = 0;
  long height = 0;
};

PixelSize pixelSizeOf(const platform::Image& image) {
  cairo_surface_t* bitmap = image.bitmap();
  if (bitmap == nullptr || cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) return {};
  return {cairo_image_surface_get_width(bitmap), cairo_image_surface_get_height(bitmap)};
}

// Neither near-black nor near-white in any colour channel; alpha is not read.
bool isContent(const std::uint8_t* pixel) {
  for (int channel = 1; channel <= 3; ++channel) {
    if (pixel[channel] <= 20 || pixel[channel] >= 235) return false;
  }
  return true;
}

// The first position from `from`, stepping by `step` while short of `bound` (below it stepping up,
// above it stepping down), at which `isContent` holds.
std::optional<long> firstContent(long from, long step, long bound, const std::function<bool(long)>& isContent) {
  for (long position = from; step > 0 ? position < bound : position > bound; position += step) {
    if (isContent(position)) return position;
  }
  return std::nullopt;
}

// Every tenth line of `size` pixels from 0 (every line below 20 pixels).
void forEachSampledLine(long size, const std::function<void(long)>& visit) {
  const long step = size / std::min(size, 10L);
  for (long line = 0; line < size; line += step) visit(line);
}

// The box of content pixels found on the sampled rows and columns, each line walked from each end
// only as far as the bound found so far. A scan that finds nothing leaves its starting value.
struct ContentBox {
  long minX, maxX, minY, maxY;

  static ContentBox scan(const std::uint8_t* pixels, long width, long height) {
    ContentBox box{width, 0, height, 0};
    const auto content = [&](long x, long y) { return isContent(pixels + 4 * (width * y + x)); };
    forEachSampledLine(height, [&](long y) {
      const auto inRow = [&](long x) { return content(x, y); };
      if (auto x = firstContent(0, 1, box.minX, inRow)) box.minX = *x;
    });
    forEachSampledLine(height, [&](long y) {
      const auto inRow = [&](long x) { return content(x, y); };
      if (auto x = firstContent(width - 1, -1, box.maxX, inRow)) box.maxX = *x;
    });
    forEachSampledLine(width, [&](long x) {
      const auto inColumn = [&](long y) { return content(x, y); };
      if (auto y = firstContent(0, 1, box.minY, inColumn)) box.minY = *y;
    });
    forEachSampledLine(width, [&](long x) {
      const auto inColumn = [&](long y) { return content(x, y); };
      if (auto y = firstContent(height - 1, -1, box.maxY, inColumn)) box.maxY = *y;
    });
    return box;
  }
};

using FaceFinder = std::function<std::vector<platform::Rect>()>;

platform::Rect hasInfoRect(const platform::Image& image, const FaceFinder& findFaces) {
  const PixelSize size = pixelSizeOf(image);
  const platform::Rect whole(0, 0, static_cast<double>(size.width), static_cast<double>(size.height));
  auto bitmap = TQImage::createARGBBitmapContextSelf(image);
  if (!bitmap) return whole;
  bitmap->context->drawImage(whole, image.bitmap());
  const ContentBox box = ContentBox::scan(bitmap->context->data(), size.width, size.height);
  bitmap.reset();

  // Faces come bottom-up; their centres are summed top-down.
  double xSum = 0.0;
  double ySum = 0.0;
  const std::vector<platform::Rect> faces = findFaces();
  for (const auto& face : faces) {
    xSum += face.origin.x + face.size.width * 0.5;
    ySum += (static_cast<double>(size.height) - face.origin.y - face.size.height) + face.size.height * 0.5;
  }
  double cx;
  double cy;
  if (ySum == 0.0 && xSum == 0.0) {
    cx = static_cast<double>((box.minX + box.maxX) / 2);
    cy = static_cast<double>((box.minY + box.maxY) / 2);
  } else {
    cx = xSum / static_cast<double>(faces.size());
    cy = ySum / static_cast<double>(faces.size());
  }

  // A box with nothing found on one axis has its maximum below its minimum: a negative side.
  const long side = std::min(box.maxX - box.minX, box.maxY - box.minY);
  const double half = static_cast<double>(side) * 0.5;
  const auto minX = static_cast<double>(box.minX);
  const auto maxX = static_cast<double>(box.maxX);
  const auto minY = static_cast<double>(box.minY);
  const auto maxY = static_cast<double>(box.maxY);
  if (cx < minX + half) cx = minX + half;
  if (cx > maxX - half) cx = maxX - half;
  if (cy < minY + half) cy = minY + half;
  if (cy > maxY - half) cy = maxY - half;

  if (box.maxX > box.minX && box.maxY > box.minY && side >= 3) {
    const auto cropSide = static_cast<double>(side - 2);
    return {std::ceil(cx - half) + 1, std::ceil(cy - half) + 1, cropSide, cropSide};
  }
  return whole;
}

}  // namespace

std::optional<TQImage::ARGBBitmap> TQImage::createARGBBitmapContextSelf(const platform::Image& image) {
  // The device RGB colour space is built into the context here, so it cannot fail to be made.
  const PixelSize size = pixelSizeOf(image);
  const bool tooLarge = size.width > 0 && size.height > 0 &&
                        !platform::Bitmap::isAllowedSize(static_cast<double>(size.width), static_cast<double>(size.height));
  // Zeroed, so fully transparent pixels read as background.
  std::unique_ptr<std::uint8_t[]> pixels(
      tooLarge ? nullptr : new (std::nothrow) std::uint8_t[4 * static_cast<std::size_t>(size.width * size.height)]());
  if (!pixels) {
    std::fputs("Memory not allocated!", stderr);
    return std::nullopt;
  }
  auto context = platform::ARGBBitmapContext::create(pixels.get(), static_cast<int>(size.width),
                                                     static_cast<int>(size.height));
  if (!context) {
    std::fputs("Context not created!", stderr);
    return std::nullopt;
  }
  return ARGBBitmap{std::move(pixels), std::move(context)};
}

platform::Rect TQImage::getHasInfoRect(const platform::Image& image) {
  return hasInfoRect(image, [&image]() -> std::vector<platform::Rect> {
    auto detector = platform::CascadeFaceDetector::detectorOfType();
    if (!detector) {
      platform::log(detector.error().description);
      return {};
    }
    return detector.value()->featuresInImage(image);
  });
}

platform::Rect TQImage::getHasInfoRect(const platform::Image& image, const platform::FaceDetector& detector) {
  return hasInfoRect(image, [&]() { return detector.featuresInImage(image); });
}

}  // namespace gamehost
