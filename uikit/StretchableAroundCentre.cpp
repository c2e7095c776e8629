/*
 * Makes an image stretchable about its centre from its size in points. A 40×20 image gets insets
 * of 10 at top and bottom and 20 at left and right. A null image gives null, and named sends the
 * named image through the same path.
 */
#include "uikit/StretchableAroundCentre.h"

namespace gamehost {

std::shared_ptr<platform::Image> StretchableAroundCentre::of(const std::shared_ptr<platform::Image>& image) {
  if (!image) return nullptr;
  const platform::Size size = image->size();
  const double halfHeight = size.height / 2.0;
  const double halfWidth = size.width / 2.0;
  return image->resizableImageWithCapInsets({halfHeight, halfWidth, halfHeight, halfWidth});
}

std::shared_ptr<platform::Image> StretchableAroundCentre::named(const std::string& name) {
  return of(platform::Image::imageNamed(name));
}

}  // namespace gamehost
