#include "platform/graphics/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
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

// Where one pixel of a line of the input falls on the shrunk line: the cell that holds its start, its
// weight there and its weight in the next cell (in cells, so a cell's weights add up to 1).
struct Share {
  int cell;
  float here;
  float next;
};

// The shares of `length` pixels lying `margin` pixels into an extent that is shrunk to `cells` cells of
// `scale` (at least 1) pixels each: the grid on which the whole extent would be shrunk.
std::vector<Share> sharesAlong(int length, int margin, double scale, int cells) {
  std::vector<Share> shares(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const double start = (i + margin) / scale;
    const double end = (i + margin + 1) / scale;
    const int cell = std::min(static_cast<int>(start), cells - 1);
    const double boundary = cell + 1.0;
    if (end > boundary && cell + 1 < cells) {
      shares[i] = {cell, static_cast<float>(boundary - start), static_cast<float>(end - boundary)};
    } else {
      shares[i] = {cell, static_cast<float>(end - start), 0.0f};
    }
  }
  return shares;
}

// The input, lying `margin` pixels in from every side of the blur's extent, shrunk by area onto `small`,
// as the whole extent with its transparent margin would be: the margin adds nothing, so it is never
// made. Sums run a row of cells at a time.
void shrinkOntoExtentGrid(const cv::Mat& input, int margin, cv::Mat& small) {
  if (input.empty()) return;
  const auto across = sharesAlong(input.cols, margin, (input.cols + 2.0 * margin) / small.cols, small.cols);
  const auto down = sharesAlong(input.rows, margin, (input.rows + 2.0 * margin) / small.rows, small.rows);
  const int firstCell = across.front().cell;
  const int cells = std::min(small.cols, across.back().cell + 2) - firstCell;
  std::vector<float> line(cells * 4), current(cells * 4, 0.0f), following(cells * 4, 0.0f);
  const auto store = [&](const std::vector<float>& sums, int row) {
    if (row >= small.rows) return;
    auto* out = small.ptr<std::uint8_t>(row) + firstCell * 4;
    for (std::size_t i = 0; i < sums.size(); ++i) out[i] = cv::saturate_cast<std::uint8_t>(sums[i]);
  };
  int row = down.front().cell;
  for (int y = 0; y < input.rows; ++y) {
    const Share& vertical = down[y];
    for (; row < vertical.cell; ++row) {
      store(current, row);
      current.swap(following);
      std::fill(following.begin(), following.end(), 0.0f);
    }
    std::fill(line.begin(), line.end(), 0.0f);
    const auto* pixel = input.ptr<std::uint8_t>(y);
    for (int x = 0; x < input.cols; ++x, pixel += 4) {
      const Share& horizontal = across[x];
      float* sum = &line[(horizontal.cell - firstCell) * 4];
      for (int k = 0; k < 4; ++k) sum[k] += horizontal.here * pixel[k];
      if (horizontal.next > 0.0f) {
        for (int k = 0; k < 4; ++k) sum[4 + k] += horizontal.next * pixel[k];
      }
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      current[i] += vertical.here * line[i];
      following[i] += vertical.next * line[i];
    }
  }
  store(current, row);
  store(following, row + 1);
}

// The input blurred into the middle of `output`, `margin` pixels in from every side.
void blur(const cv::Mat& input, int margin, cv::Mat& output, double sigma) {
  if (sigma <= kLargestDirectSigma) {
    cv::Mat padded;
    cv::copyMakeBorder(input, padded, margin, margin, margin, margin, cv::BORDER_CONSTANT, cv::Scalar::all(0));
    cv::GaussianBlur(padded, output, cv::Size(kernelSize(sigma), kernelSize(sigma)), sigma, sigma,
                     cv::BORDER_CONSTANT);
    return;
  }
  // Shrunk before it is padded: a padded copy at full size would hold as much again as the result.
  const int shrink = static_cast<int>(std::ceil(sigma / kShrunkSigma));
  cv::Mat small = cv::Mat::zeros(std::max(1, output.rows / shrink), std::max(1, output.cols / shrink), CV_8UC4);
  shrinkOntoExtentGrid(input, margin, small);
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
    blur(pixelsOf(bitmap), margin, target, static_cast<double>(radius));
  }
  cairo_surface_mark_dirty(output.get());
  return std::make_shared<Image>(std::move(output), 1.0);
}

}  // namespace platform
