#pragma once
#include <functional>
#include <memory>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/geometry/Size.h"

namespace platform {

// Bitmap image contexts and the current-context stack of the calling thread (the mobile platform's
// UIGraphicsBeginImageContext, UIGraphicsGetCurrentContext, UIGraphicsGetImageFromCurrentImageContext
// and UIGraphicsEndImageContext). Each thread has its own stack.
//
// A begin that cannot make its bitmap (an empty or negative size, or one beyond Bitmap's largest) still
// pushes an entry, so that its end stays paired with it; while that entry is on top there is no current
// context and no image, and drawing through the kit's paths does nothing.
class GraphicsImageContext {
 public:
  GraphicsImageContext() = delete;

  // `size` in points; `scale` pixels to the point, 0 for the main screen's scale. An opaque context starts
  // black and gives images without transparency. Answers whether the bitmap was made.
  static bool beginImageContextWithOptions(Size size, bool opaque, double scale);
  // Not opaque, scale 1.
  static bool beginImageContext(Size size);

  // The top context, or none when the stack is empty or its top could not be made.
  [[nodiscard]] static GraphicsContext* currentContext();
  // A copy of what the top context holds, at the context's scale and upright; none without a context.
  [[nodiscard]] static std::shared_ptr<Image> imageFromCurrentImageContext();
  // Ends the top context; nothing happens on an empty stack.
  static void endImageContext();

  // Begins a context, lets `drawing` paint into it, takes its image and ends it; none, without calling
  // `drawing`, when the context cannot be made. An exception from `drawing` ends the context too and
  // reaches the caller.
  using Drawing = std::function<void(GraphicsContext& context)>;
  [[nodiscard]] static std::shared_ptr<Image> imageByDrawing(Size size, bool opaque, double scale,
                                                             const Drawing& drawing);
  // imageByDrawing, not opaque and at scale 1, drawn straight into the image's bitmap: no copy, and
  // no context on the stack for `drawing` to find.
  [[nodiscard]] static std::shared_ptr<Image> imageByDrawingInPlace(Size size, const Drawing& drawing);
};

}  // namespace platform
