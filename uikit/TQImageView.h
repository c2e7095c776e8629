#pragma once
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"

namespace gamehost {

// The kit's image-view helpers.
class TQImageView {
 public:
  TQImageView() = delete;

  // Sets the view's image to the main bundle's image of the name made stretchable around its centre
  // (StretchableAroundCentre); a name of no image leaves the view without one.
  static void quicklySetBackgroundImageName(platform::ImageView& view, const std::string& name);

  // A new plain image view, whatever the class of `view`, with its frame, image, content mode, alpha,
  // background colour and hidden flag; image views copy with this rather than the kit's view copy.
  [[nodiscard]] static std::shared_ptr<platform::ImageView> copy(const platform::ImageView& view);
};

}  // namespace gamehost
