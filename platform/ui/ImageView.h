#pragma once
#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

// A view that shows a picture placed in its bounds by its content mode, or nothing while it has none.
// As on the platform, a picture larger than the bounds (aspect fill, or centre in a small view) shows
// outside them unless the view clips to its bounds. Setting the image reports to the observers of "image".
class ImageView : public View {
 public:
  using View::View;

  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<ImageView>(); }

  [[nodiscard]] std::shared_ptr<const Image> image() const { return image_; }
  void setImage(std::shared_ptr<const Image> image);

  void draw(cairo_t* context) const override;

 private:
  std::shared_ptr<const Image> image_;
};

}  // namespace platform
