#include "platform/graphics/GraphicsImageContext.h"

#include <cmath>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/MainScreenScale.h"

namespace platform {
namespace {

struct Entry {
  CairoSurface surface;  // none when the begin failed
  std::unique_ptr<GraphicsContext> context;
  double scale = 1.0;
};

std::vector<Entry>& stack() {
  thread_local std::vector<Entry> entries;
  return entries;
}

// A surface of the context's pixels, or none for a size that gives no bitmap.
CairoSurface surfaceFor(Size size, bool opaque, double scale) {
  // Pixels partly covered count whole, so the picture is never cut short.
  const double width = std::ceil(size.width * scale);
  const double height = std::ceil(size.height * scale);
  if (!(size.width > 0.0 && size.height > 0.0 && scale > 0.0) || !Bitmap::isAllowedSize(width, height)) return nullptr;
  CairoSurface surface(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                  static_cast<int>(width), static_cast<int>(height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

}  // namespace

bool GraphicsImageContext::beginImageContextWithOptions(Size size, bool opaque, double scale) {
  if (scale == 0.0) scale = MainScreenScale::value();
  Entry entry{surfaceFor(size, opaque, scale), nullptr, scale};
  const bool made = entry.surface != nullptr;
  if (made) {
    entry.context = std::make_unique<GraphicsContext>(entry.surface.get());
    entry.context->scaleCTM(scale, scale);
  }
  stack().push_back(std::move(entry));
  return made;
}

bool GraphicsImageContext::beginImageContext(Size size) { return beginImageContextWithOptions(size, false, 1.0); }

GraphicsContext* GraphicsImageContext::currentContext() {
  return stack().empty() ? nullptr : stack().back().context.get();
}

std::shared_ptr<Image> GraphicsImageContext::imageFromCurrentImageContext() {
  if (!currentContext()) return nullptr;
  const Entry& top = stack().back();
  cairo_surface_flush(top.surface.get());
  auto bitmap = Bitmap::create(cairo_image_surface_get_width(top.surface.get()),
                               cairo_image_surface_get_height(top.surface.get()));
  if (!bitmap) return nullptr;
  cairo_t* copy = cairo_create(bitmap->surface());
  cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(copy, top.surface.get(), 0, 0);
  cairo_paint(copy);
  cairo_destroy(copy);
  cairo_surface_flush(bitmap->surface());
  return Image::imageWithCGImage(bitmap, top.scale, ImageOrientation::Up);
}

void GraphicsImageContext::endImageContext() {
  if (!stack().empty()) stack().pop_back();
}

std::shared_ptr<Image> GraphicsImageContext::imageByDrawing(Size size, bool opaque, double scale,
                                                            const Drawing& drawing) {
  const bool made = beginImageContextWithOptions(size, opaque, scale);
  // Ends the context begun here however the drawing leaves, by an exception too, so that the caller's
  // own context is current again.
  struct Ending {
    ~Ending() { endImageContext(); }
  } const ending;
  if (!made) return nullptr;
  drawing(*currentContext());
  return imageFromCurrentImageContext();
}

std::shared_ptr<Image> GraphicsImageContext::imageByDrawingInPlace(Size size, const Drawing& drawing) {
  const double width = std::ceil(size.width);
  const double height = std::ceil(size.height);
  if (!(size.width > 0.0 && size.height > 0.0) || !Bitmap::isAllowedSize(width, height)) return nullptr;
  // The image's own bitmap, which starts transparent: a context's copy of a large picture costs more
  // than the scaling that fills it.
  auto bitmap = Bitmap::create(static_cast<int>(width), static_cast<int>(height));
  if (!bitmap) return nullptr;
  {
    GraphicsContext context(bitmap->surface());
    drawing(context);
  }
  cairo_surface_flush(bitmap->surface());
  return Image::imageWithCGImage(bitmap, 1.0, ImageOrientation::Up);
}

}  // namespace platform
