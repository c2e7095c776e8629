/*
 * Backs Bitmap with a Cairo ARGB32 image surface and encodes it into files. pixbufOf copies the
 * premultiplied pixels into a GdkPixbuf, unpremultiplied when alpha is kept and as they are
 * without it. encoded saves the pixbuf through gdk-pixbuf into a string, or returns an error of
 * Bitmap::kErrorDomain. create and croppedToRect make new surfaces only within the limits
 * isAllowedSize sets.
 */
#include "platform/graphics/Bitmap.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

struct PixbufDeleter {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufDeleter>;

std::uint8_t unpremultiplied(std::uint32_t component, std::uint32_t alpha) {
  // Rounds to the nearest value: component 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0
  // gives 0.
  return alpha == 0 ? 0 : static_cast<std::uint8_t>((component * 255 + alpha / 2) / alpha);
}

// The bitmap as 8-bit RGB or RGBA rows; without alpha the premultiplied colours stand, that is the
// picture over black.
Pixbuf pixbufOf(cairo_surface_t* surface, bool withAlpha) {
  // The flush puts any pending Cairo drawing in the data before it is read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Pixbuf pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, withAlpha, 8, width, height));
  // A null pixbuf goes on to encoded, which reports "no pixels".
  if (!pixbuf) return nullptr;
  guchar* rows = gdk_pixbuf_get_pixels(pixbuf.get());
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf.get());
  const int channels = withAlpha ? 4 : 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb;
      // Each pixel is a native-endian 32-bit word; memcpy reads it without alignment or aliasing
      // trouble.
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      const std::uint32_t alpha = argb >> 24;
      guchar* out = rows + y * rowstride + x * channels;
      for (int channel = 0; channel < 3; ++channel) {
        // Channels 0, 1 and 2 take shifts 16, 8 and 0: red, green and blue.
        const std::uint32_t component = (argb >> (16 - 8 * channel)) & 0xFF;
        out[channel] = withAlpha ? unpremultiplied(component, alpha) : static_cast<guchar>(component);
      }
      if (withAlpha) out[3] = static_cast<guchar>(alpha);
    }
  }
  return pixbuf;
}

Result<std::string> encoded(GdkPixbuf* pixbuf, const char* type, char** keys, char** values) {
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!pixbuf || !gdk_pixbuf_save_to_bufferv(pixbuf, &buffer, &size, type, keys, values, &error)) {
    // The message is copied before g_clear_error frees the error.
    std::string reason = error ? error->message : "no pixels";
    g_clear_error(&error);
    return Error{Bitmap::kErrorDomain, static_cast<long>(Bitmap::ErrorCode::NotEncoded),
                 std::string("Not encoded as ") + type + ": " + reason};
  }
  // The bytes are copied out so that the GLib buffer can be freed with g_free.
  std::string bytes(buffer, size);
  g_free(buffer);
  return bytes;
}

}  // namespace

bool Bitmap::isAllowedSize(double width, double height) {
  // Written so that NaN fails every test.
  if (!(width >= 1.0 && height >= 1.0)) return false;
  if (!(width <= kMaxSide && height <= kMaxSide)) return false;
  // The product is taken in double, so large sides cannot overflow as an int product would.
  return width * height <= static_cast<double>(kMaxPixels);
}

std::shared_ptr<Bitmap> Bitmap::create(int width, int height) {
  if (!isAllowedSize(width, height)) return nullptr;
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return std::make_shared<Bitmap>(surface.get());
}

Bitmap::Bitmap(cairo_surface_t* surface) : surface_(cairo_surface_reference(surface)) {}

int Bitmap::width() const { return cairo_image_surface_get_width(surface_.get()); }

int Bitmap::height() const { return cairo_image_surface_get_height(surface_.get()); }

std::shared_ptr<Bitmap> Bitmap::croppedToRect(const Rect& rect) const {
  const Rect wanted = rect.standardized();
  // Outwards to whole pixels, then onto the bitmap.
  const double left = std::max(std::floor(wanted.minX()), 0.0);
  const double top = std::max(std::floor(wanted.minY()), 0.0);
  const double right = std::min(std::ceil(wanted.maxX()), static_cast<double>(width()));
  const double bottom = std::min(std::ceil(wanted.maxY()), static_cast<double>(height()));
  // A rect wholly off the bitmap, or one that shrinks to nothing on it, gives none.
  if (!(right > left && bottom > top)) return nullptr;
  auto piece = create(static_cast<int>(right - left), static_cast<int>(bottom - top));
  if (!piece) return nullptr;
  cairo_t* context = cairo_create(piece->surface());
  // SOURCE copies the pixels, alpha included, instead of blending them over the new surface.
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  // The offset -left, -top puts the crop's corner at the piece's origin.
  cairo_set_source_surface(context, surface_.get(), -left, -top);
  cairo_paint(context);
  cairo_destroy(context);
  cairo_surface_flush(piece->surface());
  return piece;
}

Result<std::string> Bitmap::pngData() const {
  const Pixbuf pixbuf = pixbufOf(surface_.get(), true);
  return encoded(pixbuf.get(), "png", nullptr, nullptr);
}

Result<std::string> Bitmap::jpegData(double quality) const {
  // JPEG keeps no alpha, so the pixbuf has none, and transparent areas come out black.
  const Pixbuf pixbuf = pixbufOf(surface_.get(), false);
  // Quality 0.756 clamps to itself, becomes 75.6 and rounds to "76".
  std::string percent = std::to_string(static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100.0)));
  char key[] = "quality";
  // gdk-pixbuf takes null-terminated lists of non-const strings, hence the writable key array and
  // percent.data().
  char* keys[] = {key, nullptr};
  char* values[] = {percent.data(), nullptr};
  return encoded(pixbuf.get(), "jpeg", keys, values);
}

}  // namespace platform
