/*
 * Widens or resizes images by cutting their bitmaps into pieces and redrawing each piece at a
 * chosen size, so caps and a centre can keep their width while other pieces stretch. The first
 * method stretches the pieces beside the left cap and returns a resizable image. The second cuts
 * five columns, draws them into a row image of the target width, then cuts that row into a top,
 * middle and bottom and stretches only the middle to the target height. pieceOf crops in bitmap
 * pixels and drawPiece skips a missing piece, so a cut that misses the bitmap leaves a gap instead
 * of failing.
 */
#include <cmath>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsImageContext.h"
#include "uikit/TQImage.h"

namespace gamehost {
namespace {

using platform::Bitmap;
using platform::GraphicsContext;
using platform::GraphicsImageContext;
using platform::Image;
using platform::Rect;
using platform::Size;

// A piece cut from the bitmap (pixels, origin top left) as an image of scale 1; none when the cut
// misses the bitmap, and a missing piece draws nothing.
std::shared_ptr<Image> pieceOf(const Bitmap& bitmap, const Rect& pixels) {
  return Image::imageWithCGImage(bitmap.croppedToRect(pixels), 1.0);
}

void drawPiece(GraphicsContext& context, const std::shared_ptr<Image>& piece, const Rect& rect) {
  if (piece) piece->drawInRect(context, rect);
}

// Halves away from zero.
double rounded(double value) { return std::round(value); }

}  // namespace

std::shared_ptr<Image> TQImage::scaleExcludeCenterWithCenterWidth(const std::shared_ptr<Image>& image,
                                                                  double centerWidth, double targetWidth,
                                                                  const platform::EdgeInsets& capInsets) {
  if (!image) return nullptr;
  const double w = image->size().width;
  const double h = image->size().height;
  const double left = capInsets.left;
  // The band runs between the left cap and the centre. Example: w = 100, centerWidth = 40 and left
  // = 10 give trunc(30 - 10) = 20. A band of 0 or less returns the input unchanged.
  const double band = std::trunc((w - centerWidth) * 0.5 - left);
  if (band <= 0.0) return image;
  // Only half the extra width is added. Example: targetWidth 160 on w 100 gives growth 30 and
  // newWidth 130.
  const double growth = (targetWidth - w) * 0.5;
  const double newWidth = w + growth;
  // The cuts take two pixels to the point whatever the receiver's scale.
  const auto bitmap = image->cgImage();
  const auto leftPiece = pieceOf(*bitmap, {0.0, 0.0, 2.0 * left, 2.0 * h});
  const auto bandPiece = pieceOf(*bitmap, {2.0 * left, 0.0, 2.0 * band, 2.0 * h});
  const auto restPiece = pieceOf(*bitmap, {2.0 * (left + band), 0.0, 2.0 * (w - left - band), 2.0 * h});
  const auto drawn = GraphicsImageContext::imageByDrawing({newWidth, h}, false, 0.0, [&](GraphicsContext& context) {
    drawPiece(context, leftPiece, {0.0, 0.0, left, h});
    // With the numbers above, the left cap stays 10, the band goes from 20 to 30, and the rest is
    // drawn from 40 to 130, so its 70 points become 90.
    drawPiece(context, bandPiece, {left, 0.0, growth, h});
    drawPiece(context, restPiece, {left + growth, 0.0, newWidth - (left + growth), h});
  });
  if (!drawn) return nullptr;
  // The second inset is newWidth - left, 120 in the example, so only the region before it is left
  // out of the caps.
  return drawn->resizableImageWithCapInsets({capInsets.top, newWidth - left, capInsets.bottom, capInsets.right});
}

std::shared_ptr<Image> TQImage::scaleExcludeCenterWithCenterWidth(const Image& image, double centerWidth,
                                                                  Size targetSize, double capWidth, double capTop,
                                                                  double capBottom, double anchorX) {
  const double s = image.scale();
  const double w = image.size().width;
  const double h = image.size().height;
  const double c = centerWidth;
  const double tw = targetSize.width;
  const double th = targetSize.height;

  // Column pass, in the receiver's pixels.
  const double capPixels = s * capWidth;
  // The centre spans s*(w-c)/2 to s*(w+c)/2 in pixels. Example: s = 2, w = 100, c = 20 and
  // capWidth = 10 give caps of 20, centreStart 80, centreEnd 120, rightCapStart 180 and fullWidth
  // 200.
  const double centreStart = (s * w - s * c) * 0.5;
  const double centreEnd = s * c * 0.5 + s * w * 0.5;
  const double rightCapStart = s * w - capPixels;
  const double fullWidth = s * w;
  const double fullHeight = s * h;
  // Each band is the target width on its side of anchorX, less the cap and half the centre.
  // Example: tw = 300 and anchorX 0.5 give (150 - 10 - 10) * 2 = 260 on both sides, and the widths
  // sum to 20 + 260 + 40 + 260 + 20 = 600 = tw*s.
  const double leftBand = (tw * anchorX - capWidth - c * 0.5) * s;
  const double rightBand = (tw * (1.0 - anchorX) - capWidth - c * 0.5) * s;
  const auto bitmap = image.cgImage();
  const std::vector<std::shared_ptr<Image>> columns = {
      pieceOf(*bitmap, {0.0, 0.0, capPixels, fullHeight}),
      pieceOf(*bitmap, {capPixels, 0.0, centreStart - capPixels, fullHeight}),
      pieceOf(*bitmap, {centreStart, 0.0, centreEnd - centreStart, fullHeight}),
      pieceOf(*bitmap, {centreEnd, 0.0, rightCapStart - centreEnd, fullHeight}),
      pieceOf(*bitmap, {rightCapStart, 0.0, fullWidth - rightCapStart, fullHeight}),
  };
  const std::vector<double> columnWidths = {rounded(capPixels), rounded(leftBand), rounded(s * c), rounded(rightBand),
                                            rounded(capPixels)};
  const auto row =
      GraphicsImageContext::imageByDrawing({tw * s, fullHeight}, false, 1.0, [&](GraphicsContext& context) {
        double x = 0.0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
          drawPiece(context, columns[i], {x, 0.0, columnWidths[i], fullHeight});
          // Each column starts where the previous rounded width ended, so rounding can shift later
          // columns by a pixel.
          x += columnWidths[i];
        }
      });
  if (!row) return nullptr;

  // Row pass, in the row image's pixels.
  const auto rowBitmap = row->cgImage();
  const double rowWidth = tw * s;
  // Example: s = 2, h = 50 and caps of 5 give a top cut of 10 pixels, bottomCapStart 90, a middle
  // of 80 and a bottom of 10.
  const double topCap = s * capTop;
  const double bottomCapStart = s * h - s * capBottom;
  const auto top = pieceOf(*rowBitmap, {0.0, 0.0, rowWidth, topCap});
  const auto middle = pieceOf(*rowBitmap, {0.0, topCap, rowWidth, bottomCapStart - topCap});
  const auto bottom = pieceOf(*rowBitmap, {0.0, bottomCapStart, rowWidth, s * h - bottomCapStart});
  const double resultWidth = rounded(tw * s);
  const double topHeight = rounded(s * capTop);
  // Example: th = 80 gives a middle drawn 160 - 10 - 10 = 140 high, from y = 10.
  const double middleHeight = rounded(th * s - s * capTop - s * capBottom);
  return GraphicsImageContext::imageByDrawing(
      {resultWidth, rounded(th * s)}, false, 1.0, [&](GraphicsContext& context) {
        drawPiece(context, top, {0.0, 0.0, resultWidth, topHeight});
        drawPiece(context, middle, {0.0, topHeight, resultWidth, middleHeight});
        // The remainder, unrounded, so the bottom row always ends at the target height.
        drawPiece(context, bottom, {0.0, topHeight + middleHeight, resultWidth, th * s - (topHeight + middleHeight)});
      });
}

}  // namespace gamehost
