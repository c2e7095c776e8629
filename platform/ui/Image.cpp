/*
 * Turns bytes, files or drawing callbacks into Cairo ARGB32 bitmaps paired with a scale. Decoding
 * runs from a GdkPixbuf loader to a pixbuf to a bitmap. Each step returns an Error in the image
 * domain on failure, and the first failure ends the chain. drawInRect either passes a stretchable
 * image to NineSliceDrawing or scales the whole bitmap into the rectangle.
 */
#include "platform/ui/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>

#include <cmath>
#include <string>

#include "platform/foundation/FileContents.h"
#include "platform/ui/NamedImageCache.h"
#include "platform/ui/NineSliceDrawing.h"

namespace platform {
namespace {

// The error code is stored as a long in the image error domain.
Error imageError(Image::ErrorCode code, std::string description) {
  return Error{Image::kErrorDomain, static_cast<long>(code), std::move(description)};
}

// Lets unique_ptr drop the loader's reference with g_object_unref.
struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Loader = std::unique_ptr<GdkPixbufLoader, GObjectDeleter>;

// The loader's picture (the first frame of an animation), or why there is none.
Result<GdkPixbuf*> decode(GdkPixbufLoader* loader, std::string_view bytes) {
  GError* error = nullptr;
  const bool written =
      gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error);
  // A loader must be closed before it goes, even after a failed write.
  const bool closed = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);
  // The pixbuf still belongs to the loader, and no reference is taken. It is valid only while the
  // loader lives.
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (written && closed && pixbuf) return pixbuf;
  // The error can be null when writing and closing succeeded but no picture came out.
  std::string reason = error ? error->message : "the loader made no picture";
  g_clear_error(&error);
  return imageError(Image::ErrorCode::NotAnImage, "Not an image: " + reason);
}

Result<CairoSurface> bitmapOf(GdkPixbuf* pixbuf) {
  // The bitmap has the same pixel size as the picture.
  CairoSurface bitmap(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)));
  if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) {
    return imageError(Image::ErrorCode::NotAnImage, std::string("No bitmap for the picture: ") +
                                                        cairo_status_to_string(cairo_surface_status(bitmap.get())));
  }
  cairo_t* context = cairo_create(bitmap.get());
  gdk_cairo_set_source_pixbuf(context, pixbuf, 0, 0);
  // SOURCE copies the pixels and their alpha as they are, instead of blending them.
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_paint(context);
  cairo_destroy(context);
  // Flushes pending drawing so that the bitmap's pixel data is complete for later readers.
  cairo_surface_flush(bitmap.get());
  return bitmap;
}

}  // namespace

Result<std::shared_ptr<Image>> Image::imageWithData(std::string_view bytes, double scale) {
  // Empty input is rejected before any loader is made.
  if (bytes.empty()) return imageError(ErrorCode::NotAnImage, "Not an image: no bytes");
  Loader loader(gdk_pixbuf_loader_new());
  auto pixbuf = decode(loader.get(), bytes);
  if (!pixbuf) return pixbuf.error();
  // The loader is still alive in this scope, so the borrowed pixbuf is still valid here.
  auto bitmap = bitmapOf(pixbuf.value());
  if (!bitmap) return bitmap.error();
  return std::make_shared<Image>(std::move(bitmap).value(), scale);
}

Result<std::shared_ptr<Image>> Image::imageWithContentsOfFile(const std::filesystem::path& file, double scale) {
  const auto bytes = FileContents::read(file);
  if (!bytes) return imageError(ErrorCode::Unreadable, "Cannot read " + file.string());
  return imageWithData(bytes.value(), scale);
}

std::shared_ptr<Image> Image::imageWithDrawing(Size size, double scale, const Drawing& drawing) {
  // The pixel size is the point size times the scale, rounded up. A size of 10.3 by 4 at scale 2
  // gives 21 by 8 pixels.
  CairoSurface bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(size.width * scale)),
                                                 static_cast<int>(std::ceil(size.height * scale))));
  cairo_t* context = cairo_create(bitmap.get());
  // Scaling the context lets the drawing callback work in points, not pixels.
  cairo_scale(context, scale, scale);
  drawing(context);
  cairo_destroy(context);
  cairo_surface_flush(bitmap.get());
  return std::make_shared<Image>(std::move(bitmap), scale);
}

Image::Image(CairoSurface bitmap, double scale) : bitmap_(std::move(bitmap)), scale_(scale) {}

Size Image::size() const {
  // A 64 by 32 pixel bitmap at scale 2 measures 32 by 16 points.
  return {cairo_image_surface_get_width(bitmap_.get()) / scale_,
          cairo_image_surface_get_height(bitmap_.get()) / scale_};
}

void Image::drawInRect(cairo_t* context, const Rect& rect) const {
  if (stretching_) {
    NineSliceDrawing::draw(context, *this, rect);
    return;
  }
  const Rect target = rect.standardized();
  const int width = cairo_image_surface_get_width(bitmap_.get());
  const int height = cairo_image_surface_get_height(bitmap_.get());
  if (target.isEmpty() || width == 0 || height == 0) return;  // a zero scale would break the context
  cairo_save(context);
  cairo_translate(context, target.origin.x, target.origin.y);
  // The bitmap is mapped onto the target. A 64 by 32 bitmap drawn into a 32 by 32 target scales by
  // 0.5 across and by 1 down.
  cairo_scale(context, target.size.width / width, target.size.height / height);
  cairo_set_source_surface(context, bitmap_.get(), 0, 0);
  // Stretched edges take the edge pixels, not a fade into transparency.
  cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
  // The rectangle is in bitmap pixels, which the scale above maps onto the target.
  cairo_rectangle(context, 0, 0, width, height);
  cairo_fill(context);
  cairo_restore(context);
}

// Images by name and stretchable images.

std::shared_ptr<Image> Image::imageNamed(const std::string& name) { return NamedImageCache::shared().imageNamed(name); }

std::shared_ptr<Image> Image::resizableImageWithCapInsets(const EdgeInsets& capInsets, ResizingMode mode) const {
  // A copy of this image with stretching added; this image is left unchanged.
  auto image = std::make_shared<Image>(*this);
  image->stretching_ = Stretching{capInsets, mode};
  return image;
}

// Without stretching there are default insets and the Tile mode.
EdgeInsets Image::capInsets() const { return stretching_ ? stretching_->capInsets : EdgeInsets{}; }

Image::ResizingMode Image::resizingMode() const { return stretching_ ? stretching_->mode : ResizingMode::Tile; }

}  // namespace platform
