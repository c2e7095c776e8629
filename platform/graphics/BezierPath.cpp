/*
 * Records a path as move, line, cubic and close elements with up to three points each, and replays
 * them as Cairo calls in appendTo. The rectangle makers work on the standardized rectangle. fill,
 * stroke and addClip hand the path to the current image context and do nothing when there is none.
 */
#include "platform/graphics/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsImageContext.h"

namespace platform {
namespace {

// How far along its tangent a cubic's control point lies for a quarter circle of radius 1.
constexpr double kQuarterCircle = 0.5522847498307936;

}  // namespace

BezierPath BezierPath::bezierPathWithRect(const Rect& rect) {
  // Standardizing makes the path start at the min corner and go to (maxX, minY) first, whatever
  // the signs of the size.
  const Rect r = rect.standardized();
  BezierPath path;
  path.moveToPoint({r.minX(), r.minY()});
  path.addLineToPoint({r.maxX(), r.minY()});
  path.addLineToPoint({r.maxX(), r.maxY()});
  path.addLineToPoint({r.minX(), r.maxY()});
  path.closePath();
  return path;
}

BezierPath BezierPath::bezierPathWithRoundedRect(const Rect& rect, double cornerRadius) {
  const Rect r = rect.standardized();
  // A radius that is no number rounds nothing; std::clamp would pass it through to every point.
  const double asked = std::isnan(cornerRadius) ? 0.0 : cornerRadius;
  // Example: a 100 × 40 rect asking for radius 30 gets 20, half the shorter side. A zero side
  // gives radius 0 and so the plain rectangle.
  const double radius = std::clamp(asked, 0.0, std::min(r.size.width, r.size.height) / 2.0);
  if (radius == 0.0) return bezierPathWithRect(r);
  // With radius 20, k ≈ 11.05: each control point lies k along the edge's tangent from the end of
  // its arc.
  const double k = radius * kQuarterCircle;
  const double left = r.minX(), top = r.minY(), right = r.maxX(), bottom = r.maxY();
  BezierPath path;
  path.moveToPoint({left + radius, top});
  path.addLineToPoint({right - radius, top});
  // The arguments are the end, then the two controls; this arc runs from (right − radius, top) to
  // (right, top + radius).
  path.addCurveToPoint({right, top + radius}, {right - radius + k, top}, {right, top + radius - k});
  path.addLineToPoint({right, bottom - radius});
  path.addCurveToPoint({right - radius, bottom}, {right, bottom - radius + k}, {right - radius + k, bottom});
  path.addLineToPoint({left + radius, bottom});
  path.addCurveToPoint({left, bottom - radius}, {left + radius - k, bottom}, {left, bottom - radius + k});
  path.addLineToPoint({left, top + radius});
  path.addCurveToPoint({left + radius, top}, {left, top + radius - k}, {left + radius - k, top});
  path.closePath();
  return path;
}

void BezierPath::moveToPoint(Point point) { elements_.push_back({Kind::Move, {point}}); }

void BezierPath::addLineToPoint(Point point) { elements_.push_back({Kind::Line, {point}}); }

void BezierPath::addCurveToPoint(Point end, Point control1, Point control2) {
  // Stored as control1, control2, end, which is the order cairo_curve_to takes in appendTo.
  elements_.push_back({Kind::Curve, {control1, control2, end}});
}

// Close carries no points, and appendTo reads none for it.
void BezierPath::closePath() { elements_.push_back({Kind::Close, {}}); }

void BezierPath::fill() const {
  if (GraphicsContext* context = GraphicsImageContext::currentContext()) {
    context->addPath(*this);
    context->fillPath();
  }
}

void BezierPath::stroke() const {
  if (GraphicsContext* context = GraphicsImageContext::currentContext()) {
    // Saving and restoring keeps this path's line width from staying on the context for later
    // drawing.
    context->saveGState();
    context->setLineWidth(lineWidth_);
    context->addPath(*this);
    context->strokePath();
    context->restoreGState();
  }
}

void BezierPath::addClip() const {
  if (GraphicsContext* context = GraphicsImageContext::currentContext()) {
    context->addPath(*this);
    // There is no save or restore around this call, so the clip set here is left on the context
    // for what is drawn next.
    context->clip();
  }
}

void BezierPath::appendTo(cairo_t* context) const {
  // Elements replay in the order they were added: Move and Line read points[0], and Curve reads
  // all three.
  for (const auto& [kind, points] : elements_) {
    switch (kind) {
      case Kind::Move:
        cairo_move_to(context, points[0].x, points[0].y);
        break;
      case Kind::Line:
        cairo_line_to(context, points[0].x, points[0].y);
        break;
      case Kind::Curve:
        cairo_curve_to(context, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y);
        break;
      case Kind::Close:
        cairo_close_path(context);
        break;
    }
  }
}

}  // namespace platform
