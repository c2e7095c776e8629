#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "platform/geometry/EdgeInsets.h"
#include "platform/geometry/Rect.h"
#include "platform/geometry/Size.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/CairoSurface.h"
#include "platform/graphics/ImageOrientation.h"

namespace platform {

class Bitmap;
class GraphicsContext;

// A picture: a bitmap (a Cairo ARGB32 image surface) shown as `size` points, `scale` pixels to the
// point. An image never changes once made, so one may be shared between views and threads.
class Image {
 public:
  static constexpr const char* kErrorDomain = "platform.image";
  enum class ErrorCode : long { Unreadable = 1, NotAnImage, TooLarge, UnsupportedFormat, TooComplex, Stopped };
  // The most pixels of a GIF from outside: its decoder cannot be stopped, so its size alone must keep it
  // within a decode's budget (a canvas of 4096 x 4096 takes seconds).
  static constexpr long kMaxGifPixels = 2048L * 2048L;
  // Asked between the pieces a decode is fed in; true stops it (ErrorCode::Stopped).
  using ShouldStop = std::function<bool()>;

  // Decodes the bytes with GdkPixbuf's loaders: PNG, JPEG, the first frame of a GIF and whatever
  // else they read. Bytes that are not an image are an error.
  [[nodiscard]] static Result<std::shared_ptr<Image>> imageWithData(std::string_view bytes, double scale = 1.0);
  // As imageWithData, for pictures from outside, whose decoding must stay bounded in work: only PNG,
  // JPEG and GIF within the bounds of PictureBounds are decoded, each by its own type's loader (else
  // ErrorCode::UnsupportedFormat, TooComplex or TooLarge). The size is read from the header first, and a
  // picture over `maxSide` pixels on either side is refused before any pixel is decoded
  // (ErrorCode::TooLarge). Of a GIF only the first frame is read; what follows it is not looked at, and
  // one of more than kMaxGifPixels is refused (TooLarge).
  [[nodiscard]] static Result<std::shared_ptr<Image>> imageWithDataWithin(std::string_view bytes, int maxSide,
                                                                          double scale = 1.0);
  // As above, asking `shouldStop` before every piece of the bytes it feeds the decoder: a PNG or a JPEG
  // goes in pieces small enough that a few scans at most decode between two questions; a GIF, whose
  // decoder starts again at every write, goes in one.
  [[nodiscard]] static Result<std::shared_ptr<Image>> imageWithDataWithin(std::string_view bytes, int maxSide,
                                                                          const ShouldStop& shouldStop,
                                                                          double scale = 1.0);
  [[nodiscard]] static Result<std::shared_ptr<Image>> imageWithContentsOfFile(const std::filesystem::path& file,
                                                                              double scale = 1.0);
  // A transparent bitmap of `size` points that `drawing` paints in points; none for a size that is no
  // number, negative, or over the largest bitmap (see Bitmap).
  using Drawing = std::function<void(cairo_t* context)>;
  [[nodiscard]] static std::shared_ptr<Image> imageWithDrawing(Size size, double scale, const Drawing& drawing);

  // Takes an ARGB32 image surface.
  Image(CairoSurface bitmap, double scale);

  [[nodiscard]] Size size() const;
  [[nodiscard]] double scale() const { return scale_; }
  // For drawing from; never to be drawn into.
  [[nodiscard]] cairo_surface_t* bitmap() const { return bitmap_.get(); }

  // Draws the whole picture, its orientation applied, stretched to fill `rect`; a stretchable image keeps
  // its caps (see below).
  void drawInRect(cairo_t* context, const Rect& rect) const;

  // Images by name and stretchable images.
  //
  // The picture of the main bundle's PNG resource `name` (".png" may be left out). On a screen of scale
  // 2 or more "name@2x.png" at scale 2 comes first, then "name.png" at scale 1; on other screens the
  // other way round. A file named "...@2x" has scale 2. Each bundle and name loads once and is shared
  // from then on; none when no file of the name holds a picture (and nothing is kept for it).
  [[nodiscard]] static std::shared_ptr<Image> imageNamed(const std::string& name);

  // How the parts between a stretchable image's caps fill the room they are given.
  enum class ResizingMode : long { Tile = 0, Stretch = 1 };
  // A new image on the same bitmap whose drawing keeps the four corners (the caps, in points) at their
  // size, stretches or tiles the edges along their length and the middle both ways.
  [[nodiscard]] std::shared_ptr<Image> resizableImageWithCapInsets(const EdgeInsets& capInsets,
                                                                   ResizingMode mode = ResizingMode::Tile) const;
  // Zero and tile for an image that is not stretchable.
  [[nodiscard]] EdgeInsets capInsets() const;
  [[nodiscard]] ResizingMode resizingMode() const;

  // Orientation and bitmaps.
  // The bitmap shown with a scale and an orientation; none without a bitmap. The image shares its pixels.
  [[nodiscard]] static std::shared_ptr<Image> imageWithCGImage(const std::shared_ptr<const Bitmap>& bitmap,
                                                               double scale = 1.0,
                                                               ImageOrientation orientation = ImageOrientation::Up);
  Image(CairoSurface bitmap, double scale, ImageOrientation orientation);
  [[nodiscard]] ImageOrientation orientation() const { return orientation_; }
  // The pixels as stored, with neither scale nor orientation applied.
  [[nodiscard]] std::shared_ptr<const Bitmap> cgImage() const;
  // As drawInRect above, into the context's clip and transform, normal at full opacity unless given.
  void drawInRect(GraphicsContext& context, const Rect& rect) const;
  void drawInRect(GraphicsContext& context, const Rect& rect, BlendMode mode, double alpha) const;

 private:
  struct Stretching {
    EdgeInsets capInsets;
    ResizingMode mode;
  };

  // Leaves the picture, transformed into `rect`, as the source and the visible part of `rect` as the path
  // of `context`.
  bool setUpDrawing(cairo_t* context, const Rect& rect) const;

  // Shared by the stretchable copies of the image.
  std::shared_ptr<cairo_surface_t> bitmap_;
  double scale_;
  std::optional<Stretching> stretching_;
  ImageOrientation orientation_ = ImageOrientation::Up;
};

}  // namespace platform
