#pragma once
#include <cairo.h>

#include <memory>

#include "platform/graphics/CairoSurface.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

// Which views a pass draws, relative to the native views of the tree (whose widgets lie between
// the two layers on screen). Views before the first native view in drawing order lie below, the
// rest above.
enum class RenderLayer { All, BelowNative, AboveNative };

// Draws a view tree with Cairo: each visible view's background colour, then its own content, then its
// subviews back to front, in its bounds space placed by center and transform; hidden views and their
// subviews are skipped, views that clip to their bounds clip their own drawing and their subviews, and
// a view less than opaque is drawn with its subviews as one group at its alpha. A pass draws the tree as
// it stood when the pass began, whatever a view's drawing changes in it; a view whose geometry is no
// number (a NaN or infinite center, bounds or transform) is drawn as an empty one, with its subviews.
class ViewRenderer {
 public:
  // Draws `root` in its own bounds space: the context's user space is the root's bounds space. When a
  // view's drawing throws, the exception reaches the caller with the context's state as it was handed
  // in and no path (what was drawn before stays), unless that view left saves or groups of its own.
  static void render(cairo_t* context, const View& root, RenderLayer layer = RenderLayer::All);
  // A new ARGB image of the view's bounds with `scale` pixels per point.
  [[nodiscard]] static CairoSurface snapshot(const View& view, double scale);
  // The same picture as an image of the bounds' size in points at `scale`.
  [[nodiscard]] static std::shared_ptr<Image> snapshotImage(const View& view, double scale);
};

}  // namespace platform
