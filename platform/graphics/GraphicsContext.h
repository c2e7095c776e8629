#pragma once
#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/geometry/AffineTransform.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/Color.h"
#include "platform/geometry/Rect.h"

namespace platform {

class Bitmap;
class BezierPath;

enum class LineCap { Butt, Round, Square };

// A drawing context over a Cairo context (the mobile platform's CGContext). Coordinates start top left
// with y growing downwards, as in an image context. Besides Cairo's own state it keeps the platform's
// alpha, blend mode and antialiasing switches, saved and restored with the rest.
//
// Every fill and image paints only inside its own shape, whatever the blend mode: Cairo's unbounded
// operators (destination-in, copy, ...) would otherwise clear everything outside it.
class GraphicsContext {
 public:
  // Draws into `surface`, which must outlive the context.
  explicit GraphicsContext(cairo_surface_t* surface);
  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  [[nodiscard]] cairo_t* cairo() const { return cairo_; }

  // Whether a rectangle covers anything: finite and not empty. Others would break the Cairo context.
  [[nodiscard]] static bool isDrawable(const Rect& rect);

  // Cairo keeps device coordinates in 24.8 fixed point (about ±8.4 million), so geometry far outside the
  // canvas wraps around and draws nothing, or the wrong thing. What reaches Cairo is therefore cut, in
  // double precision, to the clip's extents in user space (under any transform), grown by `margin`.
  // Given a `step`, a side is moved in by whole steps only, ending less than one step further out: a
  // dash pattern repeating every `step` then lies where it would on the whole rectangle's outline.
  // Adds that part of `rect` to the path; a rectangle wholly outside adds nothing.
  static void addVisibleRect(cairo_t* cairo, const Rect& rect, double margin = 0.0, double step = 0.0);
  // Makes `bitmap` the source, its pixels placed in user space by `placement` and its edge pixels padding
  // out, and adds the visible part of `rect` to the path. The picture is mapped from the whole of its
  // placement, so a cut rectangle shows what the whole one would there.
  static void addBitmapInRect(cairo_t* cairo, cairo_surface_t* bitmap, const cairo_matrix_t& placement,
                              const Rect& rect);

  // The current transformation matrix; each change applies to user space, so the last acts first.
  void translateCTM(double x, double y);
  void scaleCTM(double sx, double sy);
  void rotateCTM(double radians);
  void concatCTM(const AffineTransform& transform);
  [[nodiscard]] AffineTransform ctm() const;

  void saveGState();
  void restoreGState();

  void setFillColor(const Color& color);
  void setStrokeColor(const Color& color);
  void setAlpha(double alpha);
  [[nodiscard]] double alpha() const { return state_.alpha; }
  void setBlendMode(BlendMode mode);
  [[nodiscard]] BlendMode blendMode() const { return state_.blendMode; }
  void setLineWidth(double width);
  void setLineCap(LineCap cap);
  // Lengths of dashes and gaps in turn, starting `phase` into the pattern; none draws solid lines.
  void setLineDash(double phase, const std::vector<double>& lengths);
  // Edges are smoothed only while both switches are on.
  void setAllowsAntialiasing(bool allows);
  void setShouldAntialias(bool should);

  // The path: shapes added to it are consumed by the next fill, stroke or clip. A rectangle reaching far
  // past the canvas is cut (see addVisibleRect) with the line width to spare, so a stroke's cut edges
  // stay out of sight, and by whole periods of the dash pattern, so its dashes keep their places.
  void addRect(const Rect& rect);
  void addPath(const BezierPath& path);
  void fillPath();
  void strokePath();
  // Intersects the clip with the path (non-zero winding).
  void clip();

  void fillRect(const Rect& rect);
  void strokeRect(const Rect& rect);
  void clipToRect(const Rect& rect);

  // Draws the bitmap as stored into `rect` (CGContextDrawImage). As on the platform, its first row lands at
  // the rectangle's larger y: in the top-down coordinates of an image context the picture shows upside
  // down unless the caller flips the context first.
  void drawImage(const Rect& rect, const Bitmap& bitmap);

  // Paints the current Cairo source with the context's alpha and blend mode, inside the current path.
  void paintSourceInPath();

 private:
  struct State {
    double alpha = 1.0;
    BlendMode blendMode = BlendMode::Normal;
    bool allowsAntialiasing = true;
    bool shouldAntialias = true;
    Color fill = Color::black();
    Color stroke = Color::black();
  };
  void applyAntialiasing();

  cairo_t* cairo_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace platform
