#include "platform/ui/ImageView.h"

#include <algorithm>

namespace platform {
namespace {

// A rectangle of `size` within `bounds`, placed at the fractions `x` and `y` of the room left over
// (0 the leading edge, 0.5 the middle, 1 the trailing edge).
Rect aligned(const Rect& bounds, Size size, double x, double y) {
  return {bounds.origin.x + (bounds.size.width - size.width) * x,
          bounds.origin.y + (bounds.size.height - size.height) * y, size.width, size.height};
}

Size scaled(Size size, double factor) { return {size.width * factor, size.height * factor}; }

// Where a picture of `size` goes in `bounds` for the content mode.
Rect placement(ContentMode mode, const Rect& bounds, Size size) {
  if (size.width <= 0.0 || size.height <= 0.0) return bounds;
  const double widthRatio = bounds.size.width / size.width;
  const double heightRatio = bounds.size.height / size.height;
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return bounds;
    case ContentMode::ScaleAspectFit:
      return aligned(bounds, scaled(size, std::min(widthRatio, heightRatio)), 0.5, 0.5);
    case ContentMode::ScaleAspectFill:
      return aligned(bounds, scaled(size, std::max(widthRatio, heightRatio)), 0.5, 0.5);
    case ContentMode::Center:
      return aligned(bounds, size, 0.5, 0.5);
    case ContentMode::Top:
      return aligned(bounds, size, 0.5, 0.0);
    case ContentMode::Bottom:
      return aligned(bounds, size, 0.5, 1.0);
    case ContentMode::Left:
      return aligned(bounds, size, 0.0, 0.5);
    case ContentMode::Right:
      return aligned(bounds, size, 1.0, 0.5);
    case ContentMode::TopLeft:
      return aligned(bounds, size, 0.0, 0.0);
    case ContentMode::TopRight:
      return aligned(bounds, size, 1.0, 0.0);
    case ContentMode::BottomLeft:
      return aligned(bounds, size, 0.0, 1.0);
    case ContentMode::BottomRight:
      return aligned(bounds, size, 1.0, 1.0);
  }
  return bounds;
}

}  // namespace

void ImageView::setImage(std::shared_ptr<const Image> image) {
  const auto alive = keepAlive();
  // Observers hear of every set, the same image included, as on the mobile platform.
  auto oldImage = image_;
  if (image != image_) {
    image_ = std::move(image);
    setNeedsDisplay();
  }
  didChangeValueForKey("image", oldImage, image_);
}

void ImageView::draw(cairo_t* context) const {
  if (image_) image_->drawInRect(context, placement(contentMode(), bounds(), image_->size()));
}

}  // namespace platform
