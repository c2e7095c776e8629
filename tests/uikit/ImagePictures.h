#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/GraphicsImageContext.h"
#include "tests/support/PixelChecks.h"

namespace gamehost {

// Pictures for the image operations' tests, drawn in points.
inline std::shared_ptr<platform::Image> picture(platform::Size size, double scale,
                                                const platform::GraphicsImageContext::Drawing& drawing) {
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

// An expected pixel of a result, in its bitmap's pixels.
struct PixelAt {
  int x;
  int y;
  std::uint32_t pixel;
};

inline void expectPixels(const platform::Image& image, const std::vector<PixelAt>& expected) {
  for (const auto& [x, y, pixel] : expected) {
    EXPECT_TRUE(testing_support::pixelNear(testing_support::imagePixel(image, x, y), pixel)) << "at " << x << ", " << y;
  }
}

inline int pixelWidth(const platform::Image& image) { return cairo_image_surface_get_width(image.bitmap()); }
inline int pixelHeight(const platform::Image& image) { return cairo_image_surface_get_height(image.bitmap()); }

}  // namespace gamehost
