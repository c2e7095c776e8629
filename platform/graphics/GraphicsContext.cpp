#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Bitmap.h"

namespace platform {
namespace {

// Cairo's operator for each blend mode, in the platform's order. Plus-darker has no Cairo operator and
// draws as normal.
constexpr std::array<cairo_operator_t, 28> kOperators = {
    CAIRO_OPERATOR_OVER,        CAIRO_OPERATOR_MULTIPLY,   CAIRO_OPERATOR_SCREEN,         CAIRO_OPERATOR_OVERLAY,
    CAIRO_OPERATOR_DARKEN,      CAIRO_OPERATOR_LIGHTEN,    CAIRO_OPERATOR_COLOR_DODGE,    CAIRO_OPERATOR_COLOR_BURN,
    CAIRO_OPERATOR_SOFT_LIGHT,  CAIRO_OPERATOR_HARD_LIGHT, CAIRO_OPERATOR_DIFFERENCE,     CAIRO_OPERATOR_EXCLUSION,
    CAIRO_OPERATOR_HSL_HUE,     CAIRO_OPERATOR_HSL_SATURATION, CAIRO_OPERATOR_HSL_COLOR, CAIRO_OPERATOR_HSL_LUMINOSITY,
    CAIRO_OPERATOR_CLEAR,       CAIRO_OPERATOR_SOURCE,     CAIRO_OPERATOR_IN,             CAIRO_OPERATOR_OUT,
    CAIRO_OPERATOR_ATOP,        CAIRO_OPERATOR_DEST_OVER,  CAIRO_OPERATOR_DEST_IN,        CAIRO_OPERATOR_DEST_OUT,
    CAIRO_OPERATOR_DEST_ATOP,   CAIRO_OPERATOR_XOR,        CAIRO_OPERATOR_OVER,           CAIRO_OPERATOR_ADD,
};

cairo_operator_t operatorFor(BlendMode mode) {
  const auto index = static_cast<std::size_t>(mode);
  return index < kOperators.size() ? kOperators[index] : CAIRO_OPERATOR_OVER;
}

void setSource(cairo_t* cairo, const Color& color) {
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
}

// A step longer than this is not kept: a side left up to a step out could again be out of Cairo's reach.
constexpr double kLongestStep = 1 << 20;

// Where a rectangle's low side (left or top) at `side` is drawn when it reaches out past `limit`: moved
// in to the limit, or by whole steps to less than one step short of it.
double lowSide(double side, double limit, double step) {
  if (!(side < limit)) return side;                   // NaN stays, to be refused
  const double rest = std::fmod(limit - side, step);  // NaN without a step or for an endless side
  return std::isnan(rest) || std::abs(step) > kLongestStep ? limit : limit - rest;
}

// The same for a high side (right or bottom) reaching out past `limit`.
double highSide(double side, double limit, double step) { return -lowSide(-side, -limit, step); }

// How long the current dash pattern runs before it repeats; 0 for solid lines. Cairo runs an odd number
// of lengths twice, dashes and gaps swapped the second time.
double dashPeriod(cairo_t* cairo) {
  std::vector<double> lengths(static_cast<std::size_t>(cairo_get_dash_count(cairo)));
  double phase = 0;
  cairo_get_dash(cairo, lengths.data(), &phase);
  const double sum = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  return lengths.size() % 2 == 1 ? 2 * sum : sum;
}

}  // namespace

bool GraphicsContext::isDrawable(const Rect& rect) {
  return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && std::isfinite(rect.size.width) &&
         std::isfinite(rect.size.height) && !rect.isEmpty();
}

void GraphicsContext::addVisibleRect(cairo_t* cairo, const Rect& rect, double margin, double step) {
  double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  cairo_clip_extents(cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
  const Rect r = rect.standardized();
  const double left = lowSide(r.minX(), clipLeft - margin, step);
  const double top = lowSide(r.minY(), clipTop - margin, step);
  const double right = highSide(r.maxX(), clipRight + margin, step);
  const double bottom = highSide(r.maxY(), clipBottom + margin, step);
  // A zero width or height stays: a stroke draws it as a line. NaN is refused here too.
  if (!(right >= left && bottom >= top)) return;
  cairo_rectangle(cairo, left, top, right - left, bottom - top);
}

void GraphicsContext::addBitmapInRect(cairo_t* cairo, cairo_surface_t* bitmap, const cairo_matrix_t& placement,
                                      const Rect& rect) {
  cairo_matrix_t userSpace;
  cairo_get_matrix(cairo, &userSpace);
  cairo_transform(cairo, &placement);
  // The source keeps the user space in effect when it is set, the picture's own.
  cairo_set_source_surface(cairo, bitmap, 0, 0);
  // Stretched edges take the edge pixels, not a fade into transparency.
  cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
  cairo_set_matrix(cairo, &userSpace);
  addVisibleRect(cairo, rect);
}

GraphicsContext::GraphicsContext(cairo_surface_t* surface) : cairo_(cairo_create(surface)) {}

GraphicsContext::~GraphicsContext() { cairo_destroy(cairo_); }

void GraphicsContext::translateCTM(double x, double y) { cairo_translate(cairo_, x, y); }

void GraphicsContext::scaleCTM(double sx, double sy) { cairo_scale(cairo_, sx, sy); }

void GraphicsContext::rotateCTM(double radians) { cairo_rotate(cairo_, radians); }

void GraphicsContext::concatCTM(const AffineTransform& t) {
  const cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
  cairo_transform(cairo_, &matrix);
}

AffineTransform GraphicsContext::ctm() const {
  cairo_matrix_t m;
  cairo_get_matrix(cairo_, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void GraphicsContext::saveGState() {
  cairo_save(cairo_);
  saved_.push_back(state_);
}

void GraphicsContext::restoreGState() {
  if (saved_.empty()) return;  // unbalanced, as the platform tolerates
  cairo_restore(cairo_);
  state_ = saved_.back();
  saved_.pop_back();
}

void GraphicsContext::setFillColor(const Color& color) { state_.fill = color; }

void GraphicsContext::setStrokeColor(const Color& color) { state_.stroke = color; }

void GraphicsContext::setAlpha(double alpha) { state_.alpha = alpha; }

void GraphicsContext::setBlendMode(BlendMode mode) { state_.blendMode = mode; }

void GraphicsContext::setLineWidth(double width) { cairo_set_line_width(cairo_, width); }

void GraphicsContext::setLineCap(LineCap cap) {
  switch (cap) {
    case LineCap::Butt:
      cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
      break;
    case LineCap::Round:
      cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
      break;
    case LineCap::Square:
      cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_SQUARE);
      break;
  }
}

void GraphicsContext::setLineDash(double phase, const std::vector<double>& lengths) {
  cairo_set_dash(cairo_, lengths.data(), static_cast<int>(lengths.size()), phase);
}

void GraphicsContext::setAllowsAntialiasing(bool allows) {
  state_.allowsAntialiasing = allows;
  applyAntialiasing();
}

void GraphicsContext::setShouldAntialias(bool should) {
  state_.shouldAntialias = should;
  applyAntialiasing();
}

void GraphicsContext::applyAntialiasing() {
  const bool smooth = state_.allowsAntialiasing && state_.shouldAntialias;
  cairo_set_antialias(cairo_, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void GraphicsContext::addRect(const Rect& rect) {
  addVisibleRect(cairo_, rect, cairo_get_line_width(cairo_), dashPeriod(cairo_));
}

void GraphicsContext::addPath(const BezierPath& path) { path.appendTo(cairo_); }

void GraphicsContext::fillPath() {
  setSource(cairo_, state_.fill);
  paintSourceInPath();
}

void GraphicsContext::strokePath() {
  setSource(cairo_, state_.stroke.withAlpha(state_.stroke.alpha * state_.alpha));
  cairo_save(cairo_);
  cairo_set_operator(cairo_, operatorFor(state_.blendMode));
  cairo_stroke(cairo_);
  cairo_restore(cairo_);
}

void GraphicsContext::clip() { cairo_clip(cairo_); }

void GraphicsContext::fillRect(const Rect& rect) {
  cairo_new_path(cairo_);
  addRect(rect);
  fillPath();
}

void GraphicsContext::strokeRect(const Rect& rect) {
  cairo_new_path(cairo_);
  addRect(rect);
  strokePath();
}

void GraphicsContext::clipToRect(const Rect& rect) {
  cairo_new_path(cairo_);
  addRect(rect);
  clip();
}

void GraphicsContext::drawImage(const Rect& rect, const Bitmap& bitmap) {
  const Rect target = rect.standardized();
  const int width = bitmap.width();
  const int height = bitmap.height();
  if (!GraphicsContext::isDrawable(target) || width == 0 || height == 0) return;  // a zero scale would break the context
  cairo_save(cairo_);
  cairo_new_path(cairo_);
  cairo_matrix_t placement;
  cairo_matrix_init_translate(&placement, target.minX(), target.maxY());
  cairo_matrix_scale(&placement, target.size.width / width, -target.size.height / height);
  addBitmapInRect(cairo_, bitmap.surface(), placement, target);
  paintSourceInPath();
  cairo_restore(cairo_);
}

void GraphicsContext::paintSourceInPath() {
  cairo_save(cairo_);
  cairo_clip(cairo_);
  cairo_set_operator(cairo_, operatorFor(state_.blendMode));
  cairo_paint_with_alpha(cairo_, state_.alpha);
  cairo_restore(cairo_);
}

}  // namespace platform
