#pragma once
#include <memory>

#include "platform/graphics/Image.h"

namespace platform {

// The platform's Gaussian blur filter: a blur with standard deviation `radius` pixels of the bitmap,
// over an output extent larger than the input. Outside the input everything is transparent, so the
// edges fade out into the margin.
class GaussianBlur {
 public:
  GaussianBlur() = delete;

  // How far the output extent reaches past each edge of the input, in pixels: ⌈3 × radius⌉, the
  // reach of the kernel (three standard deviations hold all but 0.3 % of its weight). A radius of 0,
  // below 0 or not a number blurs nothing and adds nothing.
  [[nodiscard]] static long extentGrowth(float radius);

  // The blurred copy over the whole output extent, at scale 1.0. None when the input has no bitmap
  // or the output would be larger than Bitmap allows.
  [[nodiscard]] static std::shared_ptr<Image> outputImage(const Image& input, float radius);
};

}  // namespace platform
