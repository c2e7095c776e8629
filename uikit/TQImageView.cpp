#include "uikit/TQImageView.h"

#include "uikit/StretchableAroundCentre.h"

namespace gamehost {

void TQImageView::quicklySetBackgroundImageName(platform::ImageView& view, const std::string& name) {
  view.setImage(StretchableAroundCentre::named(name));
}

std::shared_ptr<platform::ImageView> TQImageView::copy(const platform::ImageView& view) {
  auto copy = std::make_shared<platform::ImageView>(view.frame());
  copy->setImage(view.image());
  copy->setContentMode(view.contentMode());
  copy->setAlpha(view.alpha());
  copy->setBackgroundColor(view.backgroundColor());
  copy->setHidden(view.isHidden());
  return copy;
}

}  // namespace gamehost
