#pragma once
#include <ostream>

namespace platform {

// An RGBA colour, each component from 0 to 1, not premultiplied.
struct Color {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;

  static constexpr Color rgba(double r, double g, double b, double a = 1.0) { return {r, g, b, a}; }
  static constexpr Color white() { return {1.0, 1.0, 1.0, 1.0}; }
  static constexpr Color black() { return {0.0, 0.0, 0.0, 1.0}; }
  static constexpr Color clear() { return {0.0, 0.0, 0.0, 0.0}; }
  // The platform's redColor.
  static constexpr Color redColor() { return {1.0, 0.0, 0.0, 1.0}; }
  // From 8-bit components.
  static Color fromBytes(int r, int g, int b, int a = 255);

  [[nodiscard]] Color withAlpha(double a) const { return {red, green, blue, a}; }

  friend bool operator==(const Color&, const Color&) = default;
};

std::ostream& operator<<(std::ostream& out, const Color& color);

}  // namespace platform
