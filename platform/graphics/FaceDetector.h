#pragma once
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/geometry/Rect.h"

namespace platform {

// Finds faces in a picture, as the platform's face detector does: each face's bounds in the pixels of
// the image's bitmap, with the origin at the bitmap's bottom-left corner and y growing upwards;
// neither the image's scale nor its orientation is applied.
class FaceDetector {
 public:
  virtual ~FaceDetector() = default;
  [[nodiscard]] virtual std::vector<Rect> featuresInImage(const Image& image) const = 0;
};

}  // namespace platform
