#include "platform/ui/ImageView.h"

namespace platform {

void ImageView::setImage(std::shared_ptr<const Image> image) {
  if (image == image_) return;
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::draw(cairo_t* context) const {
  if (image_) image_->drawInRect(context, bounds());
}

}  // namespace platform
