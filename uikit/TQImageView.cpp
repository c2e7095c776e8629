/*
 * Sets an image view's image through StretchableAroundCentre, with no other setup of the view.
 */
#include "uikit/TQImageView.h"

#include "uikit/StretchableAroundCentre.h"

namespace gamehost {

void TQImageView::quicklySetBackgroundImageName(platform::ImageView& view, const std::string& name) {
  view.setImage(StretchableAroundCentre::named(name));
}

}  // namespace gamehost
