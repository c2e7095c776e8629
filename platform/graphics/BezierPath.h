#pragma once
#include <cairo.h>

#include <vector>

#include "platform/geometry/Point.h"
#include "platform/geometry/Rect.h"

namespace platform {

// A path of lines and cubic curves (the mobile platform's UIBezierPath). Its fill, stroke and clip act on
// the current image context, as the platform's do; without one they do nothing.
class BezierPath {
 public:
  [[nodiscard]] static BezierPath bezierPathWithRect(const Rect& rect);
  // The rectangle with circular corners; the radius is held to half the shorter side, and one that is
  // no number counts as 0.
  [[nodiscard]] static BezierPath bezierPathWithRoundedRect(const Rect& rect, double cornerRadius);

  void moveToPoint(Point point);
  void addLineToPoint(Point point);
  void addCurveToPoint(Point end, Point control1, Point control2);
  void closePath();

  void setLineWidth(double width) { lineWidth_ = width; }
  [[nodiscard]] double lineWidth() const { return lineWidth_; }

  void fill() const;
  void stroke() const;
  void addClip() const;

  // Adds the path to the Cairo context's current path.
  void appendTo(cairo_t* context) const;

 private:
  enum class Kind { Move, Line, Curve, Close };
  struct Element {
    Kind kind;
    Point points[3];
  };
  std::vector<Element> elements_;
  double lineWidth_ = 1.0;
};

}  // namespace platform
