/*
 * Keeps the single main screen's mode and turns command-line text into a mode; setting the main
 * screen's mode also passes its scale to MainScreenScale.
 */
#include "platform/ui/Screen.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {

// A whole number of points that fills the whole text.
std::optional<double> parseLength(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects partial parses such as "320a", zero, and values above 100000 points; parsing into
  // unsigned also refuses a sign.
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 100000) return std::nullopt;
  return static_cast<double>(value);
}

std::optional<double> parseScale(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // NaN, infinities, zero, negatives and scales above 16 all fail.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0 ||
      value > 16.0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

Screen& Screen::main() {
  static Screen screen;
  return screen;
}

void Screen::setMode(const Mode& mode) {
  mode_ = mode;
  if (this == &main()) MainScreenScale::set(mode.scale);
}

std::optional<Screen::Mode> Screen::parseMode(std::string_view text) {
  std::string_view scaleText = "1";
  // Splits at the first '@'; for "375x667" there is none and the scale text stays "1".
  if (const auto at = text.find('@'); at != std::string_view::npos) {
    scaleText = text.substr(at + 1);
    text = text.substr(0, at);
  }
  // For "320x568@2" the text is now "320x568", split at its first 'x' into "320" and "568"; a
  // second 'x' stays in the height text, which parseLength rejects.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = parseLength(text.substr(0, x));
  const auto height = parseLength(text.substr(x + 1));
  const auto scale = parseScale(scaleText);
  if (!width || !height || !scale) return std::nullopt;
  return Mode{{*width, *height}, *scale};
}

}  // namespace platform
