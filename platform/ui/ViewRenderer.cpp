#include "platform/ui/ViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/graphics/BezierPath.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NativeView.h"

namespace platform {
namespace {

// Runs `body` between a cairo_save and its cairo_restore, restoring also when a view's drawing throws
// out of it. Each level undoes only its own state as the exception passes, so the context unwinds last
// in, first out, as Cairo needs.
template <typename Body>
void withSavedState(cairo_t* cr, Body&& body) {
  cairo_save(cr);
  try {
    body();
  } catch (...) {
    cairo_restore(cr);
    throw;
  }
  cairo_restore(cr);
}

// Whether Cairo can take the matrix: every entry a number and the matrix invertible. One that is not
// would put the context into a lasting error state, and nothing after it would draw.
bool isUsable(const cairo_matrix_t& m) {
  const double determinant = m.xx * m.yy - m.yx * m.xy;
  return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
         std::isfinite(m.x0) && std::isfinite(m.y0) && std::isfinite(determinant) && determinant != 0.0;
}

// The pixels along one side of a snapshot: at least one (a length that is no number counts as none),
// at most what an int holds, which Cairo refuses as it refuses every side over its own limit.
int snapshotSide(double pixels) {
  const double whole = std::ceil(pixels);
  if (!(whole >= 1.0)) return 1;
  return whole < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(whole)
                                                                      : std::numeric_limits<int>::max();
}

class Pass {
 public:
  Pass(cairo_t* context, RenderLayer layer) : cr_(context), layer_(layer) {}

  void drawRoot(const View& root) {
    if (root.isHidden() || !hasNumericBounds(root)) return;
    try {
      withSavedState(cr_, [&] { drawFaded(root); });
    } catch (...) {
      // The path is no part of the saved state, and a view that threw may have begun one.
      cairo_new_path(cr_);
      throw;
    }
  }

 private:
  [[nodiscard]] static bool hasNumericBounds(const View& view) {
    const Rect b = view.bounds();
    return std::isfinite(b.origin.x) && std::isfinite(b.origin.y) && std::isfinite(b.size.width) &&
           std::isfinite(b.size.height);
  }

  // The context's matrix with the view's bounds space mapped into its superview's: center +
  // transform·(p − middle of bounds); none where that is no usable matrix (a view placed by no number,
  // or flattened to nothing), which is drawn as an empty view.
  [[nodiscard]] std::optional<cairo_matrix_t> entered(const View& view) const {
    if (!hasNumericBounds(view)) return std::nullopt;
    const Rect b = view.bounds();
    const AffineTransform t = view.transform();
    cairo_matrix_t matrix;
    cairo_get_matrix(cr_, &matrix);
    cairo_matrix_translate(&matrix, view.center().x, view.center().y);
    cairo_matrix_t local;
    cairo_matrix_init(&local, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_matrix_multiply(&matrix, &local, &matrix);
    cairo_matrix_translate(&matrix, -(b.origin.x + b.size.width / 2.0), -(b.origin.y + b.size.height / 2.0));
    if (!isUsable(matrix)) return std::nullopt;
    return matrix;
  }

  void drawSubview(const View& view) {
    if (view.isHidden() || finished()) return;
    const auto matrix = entered(view);
    if (!matrix) return;
    withSavedState(cr_, [&] {
      cairo_set_matrix(cr_, &*matrix);
      drawFaded(view);
    });
  }

  // The view and its subviews, as one group when the view is less than opaque, so overlapping
  // subviews do not show through each other.
  void drawFaded(const View& view) {
    const double alpha = std::clamp(view.alpha(), 0.0, 1.0);
    if (alpha >= 1.0) {
      drawContent(view);
      return;
    }
    cairo_push_group(cr_);
    try {
      drawContent(view);
    } catch (...) {
      // A restore inside the group would leave the context in a lasting error state: the group goes.
      cairo_pattern_destroy(cairo_pop_group(cr_));
      throw;
    }
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  }

  void drawContent(const View& view) {
    // As the platform's layers mask to their bounds: the view's own drawing too, not only its subviews.
    if (view.clipsToBounds()) {
      addBoundsPath(view);
      cairo_clip(cr_);
    }
    const bool native = dynamic_cast<const NativeView*>(&view) != nullptr;
    if (native) {
      if (layer_ != RenderLayer::AboveNative) fillBackground(view);
      passedNative_ = true;
    } else if (drawsNow()) {
      fillBackground(view);
      withSavedState(cr_, [&] {
        // Each view draws from the platform's context defaults; Cairo's own line width is 2.
        cairo_set_line_width(cr_, 1.0);
        view.draw(cr_);
      });
    }
    // A copy: a view's drawing may change the tree, and the pass draws the tree as it began.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) drawSubview(*subview);
  }

  void fillBackground(const View& view) {
    const auto color = view.backgroundColor();
    if (!color || color->alpha <= 0.0) return;
    cairo_set_source_rgba(cr_, color->red, color->green, color->blue, color->alpha);
    addBoundsPath(view);
    cairo_fill(cr_);
  }

  // The bounds with the layer's corners rounded.
  void addBoundsPath(const View& view) {
    BezierPath::bezierPathWithRoundedRect(view.bounds(), view.layer().cornerRadius()).appendTo(cr_);
  }

  [[nodiscard]] bool drawsNow() const {
    switch (layer_) {
      case RenderLayer::All:
        return true;
      case RenderLayer::BelowNative:
        return !passedNative_;
      case RenderLayer::AboveNative:
        return passedNative_;
    }
    return true;
  }
  [[nodiscard]] bool finished() const { return layer_ == RenderLayer::BelowNative && passedNative_; }

  cairo_t* cr_;
  RenderLayer layer_;
  bool passedNative_ = false;
};

}  // namespace

void ViewRenderer::render(cairo_t* context, const View& root, RenderLayer layer) {
  Pass(context, layer).drawRoot(root);
}

CairoSurface ViewRenderer::snapshot(const View& view, double scale) {
  const Rect b = view.bounds();
  const int width = snapshotSide(b.size.width * scale);
  const int height = snapshotSide(b.size.height * scale);
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  {
    // Freed also when a view's drawing throws; the context holds the bitmap too.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -b.origin.x, -b.origin.y);
    render(cr.get(), view);
  }
  cairo_surface_flush(surface.get());
  return surface;
}

std::shared_ptr<Image> ViewRenderer::snapshotImage(const View& view, double scale) {
  return std::make_shared<Image>(snapshot(view, scale), scale);
}

}  // namespace platform
