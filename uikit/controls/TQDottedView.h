#pragma once
#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace gamehost {

// A dashed outline on a clear background: a rectangle one point inside the edges, or, for a view too
// thin for one (no height, or under 2 points wide), a line along the left edge (at least 2 points high)
// or the top edge. Dashes of 3 points with gaps of 3, butt caps, the context's line width.
class TQDottedView : public platform::View {
 public:
  explicit TQDottedView(const platform::Rect& frame = {});

  [[nodiscard]] std::shared_ptr<platform::View> newInstance() const override {
    return std::make_shared<TQDottedView>();
  }

  // As loaded from an interface file: the background becomes clear.
  void awakeFromNib();

  // None draws red. Setting it asks for no redisplay; the next drawing uses it.
  [[nodiscard]] const std::optional<platform::Color>& dottedColor() const { return dottedColor_; }
  void setDottedColor(std::optional<platform::Color> color) { dottedColor_ = color; }

  void draw(cairo_t* context) const override;

 private:
  [[nodiscard]] bool fitsRectangle() const;

  std::optional<platform::Color> dottedColor_;
};

}  // namespace gamehost
