#include "platform/graphics/GaussianBlur.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "platform/graphics/Bitmap.h"

namespace platform {
namespace {

// Above this deviation the blur runs on a copy shrunk so that the deviation there is about
// kShrunkSigma: the kernel's cost grows with the radius, and a wide Gaussian loses nothing a
// smooth upscale cannot restore.
constexpr double kLargestDirectSigma = 24.0;
constexpr double kShrunkSigma = 12.0;

cv::Mat pixelsOf(cairo_surface_t* surface) {
  // Premultiplied ARGB32 words; a blur treats the four bytes alike, so their order does not matter.
  return {cairo_image_surface_get_height(surface), cairo_image_surface_get_width(surface), CV_8UC4,
          cairo_image_surface_get_data(surface), static_cast<std::size_t>(cairo_image_surface_get_stride(surface))};
}

int kernelSize(double sigma) { return 2 * static_cast<int>(std::ceil(3.0 * sigma)) + 1; }

void blur(const cv::Mat& padded, cv::Mat& output, double sigma) {
  if (sigma <= kLargestDirectSigma) {
    cv::GaussianBlur(padded, output, cv::Size(kernelSize(sigma), kernelSize(sigma)), sigma, sigma,
                     cv::BORDER_CONSTANT);
    return;
  }
  const double shrink = std::ceil(sigma / kShrunkSigma);
  cv::Mat small;
  cv::resize(padded, small, cv::Size(std::max(1, static_cast<int>(padded.cols / shrink)),
                                     std::max(1, static_cast<int>(padded.rows / shrink))),
             0, 0, cv::INTER_AREA);
  const double smallSigma = sigma / shrink;
  cv::GaussianBlur(small, small, cv::Size(kernelSize(smallSigma), kernelSize(smallSigma)), smallSigma, smallSigma,
                   cv::BORDER_CONSTANT);
  cv::resize(small, output, output.size(), 0, 0, cv::INTER_LINEAR);
}

}  // namespace

long GaussianBlur::extentGrowth(float radius) {
  if (!(radius > 0.0f)) return 0;
  const double growth = std::ceil(3.0 * static_cast<double>(radius));
  // Anything this far out is refused by the limits anyway; the cap keeps the sums below exact.
  return growth > Bitmap::kMaxSide ? Bitmap::kMaxSide + 1 : static_cast<long>(growth);
}

std::shared_ptr<Image> GaussianBlur::outputImage(const Image& input, float radius) {
  cairo_surface_t* bitmap = input.bitmap();
  if (bitmap == nullptr || cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(bitmap);
  const long width = cairo_image_surface_get_width(bitmap);
  const long height = cairo_image_surface_get_height(bitmap);
  const long growth = extentGrowth(radius);
  if (!Bitmap::isAllowedSize(static_cast<double>(width + 2 * growth), static_cast<double>(height + 2 * growth))) {
    return nullptr;
  }

  CairoSurface output(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width + 2 * growth),
                                                 static_cast<int>(height + 2 * growth)));
  if (cairo_surface_status(output.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cv::Mat target = pixelsOf(output.get());
  const int margin = static_cast<int>(growth);
  if (margin == 0) {
    pixelsOf(bitmap).copyTo(target);
  } else {
    cv::Mat padded;
    cv::copyMakeBorder(pixelsOf(bitmap), padded, margin, margin, margin, margin, cv::BORDER_CONSTANT,
                       cv::Scalar::all(0));
    blur(padded, target, static_cast<double>(radius));
  }
  cairo_surface_mark_dirty(output.get());
  return std::make_shared<Image>(std::move(output), 1.0);
}

}  // namespace platform
