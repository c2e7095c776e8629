#include "platform/graphics/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/FileContents.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/NamedImageCache.h"
#include "platform/graphics/NineSliceDrawing.h"
#include "platform/graphics/PictureBounds.h"

namespace platform {
namespace {

// A picture file of the bundle's, far above any the kit ships; a link at it is followed.
constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

Error imageError(Image::ErrorCode code, std::string description) {
  return Error{Image::kErrorDomain, static_cast<long>(code), std::move(description)};
}

struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Loader = std::unique_ptr<GdkPixbufLoader, GObjectDeleter>;

Error notAnImage(GError*& error) {
  std::string reason = error ? error->message : "the loader made no picture";
  g_clear_error(&error);
  return imageError(Image::ErrorCode::NotAnImage, "Not an image: " + reason);
}

bool write(GdkPixbufLoader* loader, std::string_view bytes, GError** error) {
  return gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), error);
}

// The loader's picture (the first frame of an animation) once its bytes are written, or why there is
// none. A loader must be closed before it goes, even after a failed write.
Result<GdkPixbuf*> closed(GdkPixbufLoader* loader, bool written, GError*& error) {
  const bool whole = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (written && whole && pixbuf) return pixbuf;
  return notAnImage(error);
}

Result<GdkPixbuf*> decode(GdkPixbufLoader* loader, std::string_view bytes) {
  GError* error = nullptr;
  const bool written = write(loader, bytes, &error);
  return closed(loader, written, error);
}

// What the loader tells of the picture's size before it decodes a pixel.
struct SizeLimit {
  int maxSide;
  long maxPixels;
  int width = 0;
  int height = 0;
  bool exceeded = false;

  static void check(GdkPixbufLoader* loader, int width, int height, gpointer self) {
    auto* limit = static_cast<SizeLimit*>(self);
    limit->width = width;
    limit->height = height;
    if (limit->admits(width, height)) return;
    limit->exceeded = true;
    // No size at all stops the loader before it makes the picture (gdk_pixbuf_get_file_info relies on it).
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }

  [[nodiscard]] bool admits(int width, int height) const {
    return width <= maxSide && height <= maxSide && static_cast<long>(width) * height <= maxPixels;
  }
  [[nodiscard]] bool admits(GdkPixbuf* pixbuf) const {
    return admits(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf));
  }
  [[nodiscard]] Error tooLarge() const {
    if (width > maxSide || height > maxSide) return PictureBounds::tooLarge(width, height, maxSide);
    return imageError(Image::ErrorCode::TooLarge, "Too large a picture: " + std::to_string(width) + " x " +
                                                      std::to_string(height) + " pixels, more than " +
                                                      std::to_string(maxPixels) + " in all");
  }
};

// A GIF loader decodes its frame again at every write.
bool isGif(const PictureBounds::Admitted& picture) { return std::string_view(picture.loaderType) == "gif"; }

// A JPEG loader decodes a progressive picture scan by scan as its bytes come, and 4 KiB can hold over a
// hundred short scans: pieces this small keep the work between two questions to a few scans.
constexpr std::size_t kPieceBytes = 512;

// As decode, for the admitted part of a picture from outside, asking `shouldStop` before each piece; a
// GIF goes in one. It stops at a size over the limit.
Result<GdkPixbuf*> decodeWithin(GdkPixbufLoader* loader, const PictureBounds::Admitted& picture, SizeLimit& limit,
                                const Image::ShouldStop& shouldStop) {
  g_signal_connect(loader, "size-prepared", G_CALLBACK(&SizeLimit::check), &limit);
  std::string bytes;
  std::string_view whole = picture.bytes;
  if (!picture.ending.empty()) {
    bytes.reserve(picture.bytes.size() + picture.ending.size());
    bytes.append(picture.bytes).append(picture.ending);
    whole = bytes;
  }
  const std::size_t piece = isGif(picture) ? whole.size() : kPieceBytes;
  GError* error = nullptr;
  bool written = true;
  bool stopped = false;
  for (std::size_t at = 0; written && !limit.exceeded && at < whole.size(); at += piece) {
    stopped = shouldStop && shouldStop();
    if (stopped) break;
    written = write(loader, whole.substr(at, piece), &error);
  }
  auto pixbuf = closed(loader, written && !stopped, error);
  if (limit.exceeded) return limit.tooLarge();
  if (stopped) return imageError(Image::ErrorCode::Stopped, "Stopped before the picture was whole");
  if (!pixbuf) return pixbuf;
  // A loader that makes the picture before it tells the size is caught here, late but still refused.
  if (!limit.admits(pixbuf.value())) {
    limit.width = gdk_pixbuf_get_width(pixbuf.value());
    limit.height = gdk_pixbuf_get_height(pixbuf.value());
    return limit.tooLarge();
  }
  return pixbuf;
}

bool isQuarterTurn(ImageOrientation orientation) {
  switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
      return true;
    default:
      return false;
  }
}

// Takes bitmap pixels (w × h) to the pixels of the picture as shown.
cairo_matrix_t orientationMatrix(ImageOrientation orientation, double w, double h) {
  switch (orientation) {
    case ImageOrientation::Up:
      return {1, 0, 0, 1, 0, 0};
    case ImageOrientation::Down:
      return {-1, 0, 0, -1, w, h};
    case ImageOrientation::Left:  // a quarter turn counter-clockwise
      return {0, -1, 1, 0, 0, w};
    case ImageOrientation::Right:  // a quarter turn clockwise
      return {0, 1, -1, 0, h, 0};
    case ImageOrientation::UpMirrored:
      return {-1, 0, 0, 1, w, 0};
    case ImageOrientation::DownMirrored:
      return {1, 0, 0, -1, 0, h};
    case ImageOrientation::LeftMirrored:  // a transpose: the first stored pixel stays top left
      return {0, 1, 1, 0, 0, 0};
    case ImageOrientation::RightMirrored:  // a transverse: the first stored pixel goes to the bottom right
      return {0, -1, -1, 0, h, w};
  }
  return {1, 0, 0, 1, 0, 0};
}

Result<CairoSurface> bitmapOf(GdkPixbuf* pixbuf) {
  CairoSurface bitmap(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)));
  if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) {
    return imageError(Image::ErrorCode::NotAnImage, std::string("No bitmap for the picture: ") +
                                                        cairo_status_to_string(cairo_surface_status(bitmap.get())));
  }
  cairo_t* context = cairo_create(bitmap.get());
  gdk_cairo_set_source_pixbuf(context, pixbuf, 0, 0);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_paint(context);
  cairo_destroy(context);
  cairo_surface_flush(bitmap.get());
  return bitmap;
}

Result<std::shared_ptr<Image>> imageOf(const Result<GdkPixbuf*>& pixbuf, double scale) {
  if (!pixbuf) return pixbuf.error();
  auto bitmap = bitmapOf(pixbuf.value());
  if (!bitmap) return bitmap.error();
  return std::make_shared<Image>(std::move(bitmap).value(), scale);
}

}  // namespace

Result<std::shared_ptr<Image>> Image::imageWithData(std::string_view bytes, double scale) {
  if (bytes.empty()) return imageError(ErrorCode::NotAnImage, "Not an image: no bytes");
  Loader loader(gdk_pixbuf_loader_new());
  return imageOf(decode(loader.get(), bytes), scale);
}

Result<std::shared_ptr<Image>> Image::imageWithDataWithin(std::string_view bytes, int maxSide, double scale) {
  return imageWithDataWithin(bytes, maxSide, ShouldStop(), scale);
}

Result<std::shared_ptr<Image>> Image::imageWithDataWithin(std::string_view bytes, int maxSide,
                                                          const ShouldStop& shouldStop, double scale) {
  if (bytes.empty()) return imageError(ErrorCode::NotAnImage, "Not an image: no bytes");
  const auto admitted = PictureBounds::admit(bytes, maxSide);
  if (!admitted) return admitted.error();
  GError* error = nullptr;
  Loader loader(gdk_pixbuf_loader_new_with_type(admitted.value().loaderType, &error));
  if (!loader) return notAnImage(error);
  SizeLimit limit{maxSide, isGif(admitted.value()) ? kMaxGifPixels : static_cast<long>(maxSide) * maxSide};
  return imageOf(decodeWithin(loader.get(), admitted.value(), limit, shouldStop), scale);
}

Result<std::shared_ptr<Image>> Image::imageWithContentsOfFile(const std::filesystem::path& file, double scale) {
  const auto bytes = FileContents::read(file, kMaxFileBytes, FileContents::AtLink::Follow).valueOr(std::nullopt);
  if (!bytes) return imageError(ErrorCode::Unreadable, "Cannot read " + file.string());
  return imageWithData(*bytes, scale);
}

std::shared_ptr<Image> Image::imageWithDrawing(Size size, double scale, const Drawing& drawing) {
  const double width = std::ceil(size.width * scale);
  const double height = std::ceil(size.height * scale);
  // Written so that NaN fails; a side of no pixels still gives an (empty) image.
  const auto isSide = [](double pixels) { return pixels >= 0.0 && pixels <= static_cast<double>(Bitmap::kMaxSide); };
  if (!isSide(width) || !isSide(height) || width * height > static_cast<double>(Bitmap::kMaxPixels)) return nullptr;
  CairoSurface bitmap(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
  {
    // Destroyed however the drawing leaves, by an exception too.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(bitmap.get()), &cairo_destroy);
    cairo_scale(context.get(), scale, scale);
    drawing(context.get());
  }
  cairo_surface_flush(bitmap.get());
  return std::make_shared<Image>(std::move(bitmap), scale);
}

Image::Image(CairoSurface bitmap, double scale) : bitmap_(std::move(bitmap)), scale_(scale) {}

Image::Image(CairoSurface bitmap, double scale, ImageOrientation orientation)
    : bitmap_(std::move(bitmap)), scale_(scale), orientation_(orientation) {}

std::shared_ptr<Image> Image::imageWithCGImage(const std::shared_ptr<const Bitmap>& bitmap, double scale,
                                               ImageOrientation orientation) {
  if (!bitmap) return nullptr;
  return std::make_shared<Image>(CairoSurface(cairo_surface_reference(bitmap->surface())), scale, orientation);
}

std::shared_ptr<const Bitmap> Image::cgImage() const { return std::make_shared<Bitmap>(bitmap_.get()); }

Size Image::size() const {
  const double width = cairo_image_surface_get_width(bitmap_.get()) / scale_;
  const double height = cairo_image_surface_get_height(bitmap_.get()) / scale_;
  return isQuarterTurn(orientation_) ? Size{height, width} : Size{width, height};
}

bool Image::setUpDrawing(cairo_t* context, const Rect& rect) const {
  const Rect target = rect.standardized();
  const int width = cairo_image_surface_get_width(bitmap_.get());
  const int height = cairo_image_surface_get_height(bitmap_.get());
  // A zero scale would break the context.
  if (!GraphicsContext::isDrawable(target) || width == 0 || height == 0) return false;
  const bool turned = isQuarterTurn(orientation_);
  const double shownWidth = turned ? height : width;
  const double shownHeight = turned ? width : height;
  cairo_new_path(context);
  cairo_matrix_t placement;
  cairo_matrix_init_translate(&placement, target.origin.x, target.origin.y);
  cairo_matrix_scale(&placement, target.size.width / shownWidth, target.size.height / shownHeight);
  const cairo_matrix_t turn = orientationMatrix(orientation_, width, height);
  // The turn acts first, then the placement.
  cairo_matrix_multiply(&placement, &turn, &placement);
  GraphicsContext::addBitmapInRect(context, bitmap_.get(), placement, target);
  return true;
}

void Image::drawInRect(cairo_t* context, const Rect& rect) const {
  if (stretching_) {
    NineSliceDrawing::draw(context, *this, rect);
    return;
  }
  cairo_save(context);
  if (setUpDrawing(context, rect)) cairo_fill(context);
  cairo_restore(context);
}

void Image::drawInRect(GraphicsContext& context, const Rect& rect) const {
  drawInRect(context, rect, BlendMode::Normal, 1.0);
}

void Image::drawInRect(GraphicsContext& context, const Rect& rect, BlendMode mode, double alpha) const {
  context.saveGState();
  context.setBlendMode(mode);
  context.setAlpha(alpha);
  cairo_t* cairo = context.cairo();
  if (stretching_) {
    // The nine parts drawn as one layer, which then meets the context as a single picture would.
    cairo_push_group(cairo);
    NineSliceDrawing::draw(cairo, *this, rect);
    cairo_pop_group_to_source(cairo);
    cairo_new_path(cairo);
    GraphicsContext::addVisibleRect(cairo, rect);
    context.paintSourceInPath();
  } else if (setUpDrawing(cairo, rect)) {
    context.paintSourceInPath();
  }
  context.restoreGState();
}

// Images by name and stretchable images.

std::shared_ptr<Image> Image::imageNamed(const std::string& name) { return NamedImageCache::shared().imageNamed(name); }

std::shared_ptr<Image> Image::resizableImageWithCapInsets(const EdgeInsets& capInsets, ResizingMode mode) const {
  auto image = std::make_shared<Image>(*this);
  image->stretching_ = Stretching{capInsets, mode};
  return image;
}

EdgeInsets Image::capInsets() const { return stretching_ ? stretching_->capInsets : EdgeInsets{}; }

Image::ResizingMode Image::resizingMode() const { return stretching_ ? stretching_->mode : ResizingMode::Tile; }

}  // namespace platform
