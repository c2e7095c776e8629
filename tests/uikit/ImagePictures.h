/*
 * Shared helpers for the image-operation tests. picture draws a new image of a given size and
 * scale through a drawing callback and records a null result as a test failure. fill paints one
 * rectangle in one colour. Each colour constant has a packed-pixel partner, so a test can draw
 * with one and check with the other. ScreenScaleScope changes the main screen's scale for the life
 * of a scope, and expectPixels checks a list of bitmap positions against expected pixels.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/GraphicsImageContext.h"
#include "platform/ui/Screen.h"
#include "tests/support/PixelChecks.h"

namespace gamehost {

// Pictures for the image operations' tests, drawn in points.
inline std::shared_ptr<platform::Image> picture(platform::Size size, double scale,
                                                const platform::GraphicsImageContext::Drawing& drawing) {
  // The false argument goes to imageByDrawing as given. EXPECT_NE records a failure without ending
  // the test, so a null image is still returned and callers check it before use.
  auto image = platform::GraphicsImageContext::imageByDrawing(size, false, scale, drawing);
  EXPECT_NE(image, nullptr);
  return image;
}

inline void fill(platform::GraphicsContext& context, const platform::Color& color, const platform::Rect& rect) {
  context.setFillColor(color);
  context.fillRect(rect);
}

constexpr platform::Color kRed = platform::Color::rgba(1, 0, 0);
constexpr platform::Color kGreen = platform::Color::rgba(0, 1, 0);
constexpr platform::Color kBlue = platform::Color::rgba(0, 0, 1);
constexpr platform::Color kYellow = platform::Color::rgba(1, 1, 0);
constexpr platform::Color kMagenta = platform::Color::rgba(1, 0, 1);

constexpr std::uint32_t kRedPixel = 0xFFFF0000;
constexpr std::uint32_t kGreenPixel = 0xFF00FF00;
constexpr std::uint32_t kBluePixel = 0xFF0000FF;
constexpr std::uint32_t kYellowPixel = 0xFFFFFF00;
constexpr std::uint32_t kMagentaPixel = 0xFFFF00FF;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;
constexpr std::uint32_t kClearPixel = 0x00000000;

// The main screen at another scale while it lives.
class ScreenScaleScope {
 public:
  // saved_ is initialised before this body runs, since member initialisers come first. The new
  // mode keeps the saved size and changes only the scale.
  explicit ScreenScaleScope(double scale) { platform::Screen::main().setMode({saved_.size, scale}); }
  // Restores the whole saved mode, size and scale alike, when the scope ends.
  ~ScreenScaleScope() { platform::Screen::main().setMode(saved_); }
  // Copying is deleted so that only one object restores the mode; a copy would restore it a second
  // time.
  ScreenScaleScope(const ScreenScaleScope&) = delete;
  ScreenScaleScope& operator=(const ScreenScaleScope&) = delete;

 private:
  platform::Screen::Mode saved_ = platform::Screen::main().mode();
};

// An expected pixel of a result, in its bitmap's pixels.
struct PixelAt {
  int x;
  int y;
  std::uint32_t pixel;
};

inline void expectPixels(const platform::Image& image, const std::vector<PixelAt>& expected) {
  for (const auto& [x, y, pixel] : expected) {
    // Each mismatch is reported with its coordinates and the loop goes on, so one call lists every
    // wrong pixel.
    EXPECT_TRUE(testing_support::pixelNear(testing_support::imagePixel(image, x, y), pixel)) << "at " << x << ", " << y;
  }
}

using testing_support::pixelHeight;
using testing_support::pixelWidth;

}  // namespace gamehost
