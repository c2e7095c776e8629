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
};

}  // namespace gamehost
