#pragma once
#include <memory>
#include <string>

#include "platform/graphics/Image.h"

namespace gamehost {

// The kit's background images: stretchable with caps of half the image's height at top and bottom and
// half its width at left and right (its size in points), so that only the middle row and column stretch.
class StretchableAroundCentre {
 public:
  StretchableAroundCentre() = delete;

  // None for none.
  [[nodiscard]] static std::shared_ptr<platform::Image> of(const std::shared_ptr<platform::Image>& image);
  // The main bundle's image of the name (platform::Image::imageNamed); none when there is none.
  [[nodiscard]] static std::shared_ptr<platform::Image> named(const std::string& name);
};

}  // namespace gamehost
