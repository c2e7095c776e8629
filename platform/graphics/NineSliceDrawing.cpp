#include "platform/graphics/NineSliceDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace platform {
namespace {

// One of the three parts of an axis: a run of bitmap pixels and the room it fills, in points from the
// rectangle's edge.
struct Part {
  int sourceStart = 0;
  int sourceLength = 0;
  double start = 0.0;
  double length = 0.0;
  // A tiled part repeats its pixels at their own size, `tile` points, from its start; 0 stretches them.
  double tile = 0.0;
};

// An axis of `pixels` bitmap pixels with caps of `leading` and `trailing` points, drawn `length` points long.
std::array<Part, 3> splitAxis(int pixels, double scale, double leading, double trailing, double length, bool tiles) {
  const int first = std::clamp(static_cast<int>(std::lround(leading * scale)), 0, pixels);
  const int last = std::clamp(static_cast<int>(std::lround(trailing * scale)), 0, pixels - first);
  int middleStart = first;
  int middleLength = pixels - first - last;
  if (middleLength == 0) {
    middleStart = std::min(first, pixels - 1);
    middleLength = 1;
  }
  double firstLength = first / scale;
  double lastLength = last / scale;
  if (firstLength + lastLength > length) {
    const double shrink = length / (firstLength + lastLength);
    firstLength *= shrink;
    lastLength *= shrink;
  }
  // One pixel tiled is the same pixel stretched, in one draw rather than hundreds.
  const double tile = tiles && middleLength > 1 ? middleLength / scale : 0.0;
  return {Part{0, first, 0.0, firstLength},
          Part{middleStart, middleLength, firstLength, length - firstLength - lastLength, tile},
          Part{pixels - last, last, length - lastLength, lastLength}};
}

// Where copies of the part's pixels go along its axis, (start, length) pairs, for the copies that meet
// the span from `low` to `high` in sight. Tiles are numbered from the part's start and placed by their
// number, so each lies where it would if all were drawn, and the work follows the span in sight however
// long the part: one tile to spare at each end takes care of rounding.
std::vector<std::pair<double, double>> placements(const Part& part, double low, double high) {
  if (part.tile <= 0.0) return {{part.start, part.length}};
  const double from = std::max(low, part.start) - part.start;
  const double to = std::min(high, part.start + part.length) - part.start;
  std::vector<std::pair<double, double>> result;
  if (!(from < to)) return result;
  const double first = std::max(0.0, std::floor(from / part.tile) - 1.0);
  const double end = std::min(std::ceil(part.length / part.tile), std::ceil(to / part.tile) + 1.0);
  // Counted apart from the tile numbers, which far out are too large to step through one by one.
  const double count = end - first;
  for (long i = 0; i < count; ++i) result.emplace_back(part.start + (first + i) * part.tile, part.tile);
  return result;
}

// A bitmap of its own for a part, so that stretching pads with the part's own edge pixels rather than
// blending in its neighbour's.
CairoSurface cut(cairo_surface_t* bitmap, int x, int y, int width, int height) {
  CairoSurface part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* context = cairo_create(part.get());
  cairo_set_source_surface(context, bitmap, -x, -y);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_paint(context);
  cairo_destroy(context);
  cairo_surface_flush(part.get());
  return part;
}

std::size_t drawPart(cairo_t* context, const Image& image, Point origin, const Part& column, const Part& row) {
  if (column.length <= 0.0 || row.length <= 0.0 || column.sourceLength == 0 || row.sourceLength == 0) return 0;
  const Image part(cut(image.bitmap(), column.sourceStart, row.sourceStart, column.sourceLength, row.sourceLength),
                   image.scale());
  cairo_save(context);
  cairo_new_path(context);
  GraphicsContext::addVisibleRect(context,
                                  Rect(origin.x + column.start, origin.y + row.start, column.length, row.length));
  cairo_clip(context);
  // What is in sight of the part, in user space, measured from the rectangle's corner.
  double sightLeft = 0.0, sightTop = 0.0, sightRight = 0.0, sightBottom = 0.0;
  cairo_clip_extents(context, &sightLeft, &sightTop, &sightRight, &sightBottom);
  const auto columns = placements(column, sightLeft - origin.x, sightRight - origin.x);
  const auto rows = placements(row, sightTop - origin.y, sightBottom - origin.y);
  std::size_t drawn = 0;
  for (const auto& [left, width] : columns) {
    for (const auto& [top, height] : rows) {
      part.drawInRect(context, Rect(origin.x + left, origin.y + top, width, height));
      ++drawn;
    }
  }
  cairo_restore(context);
  return drawn;
}

}  // namespace

std::size_t NineSliceDrawing::draw(cairo_t* context, const Image& image, const Rect& rect) {
  const Rect target = rect.standardized();
  const int width = cairo_image_surface_get_width(image.bitmap());
  const int height = cairo_image_surface_get_height(image.bitmap());
  if (!GraphicsContext::isDrawable(target) || width == 0 || height == 0) return 0;
  const EdgeInsets caps = image.capInsets();
  const bool tiles = image.resizingMode() == Image::ResizingMode::Tile;
  const auto columns = splitAxis(width, image.scale(), caps.left, caps.right, target.size.width, tiles);
  const auto rows = splitAxis(height, image.scale(), caps.top, caps.bottom, target.size.height, tiles);
  std::size_t drawn = 0;
  for (const auto& row : rows) {
    for (const auto& column : columns) drawn += drawPart(context, image, target.origin, column, row);
  }
  return drawn;
}

}  // namespace platform
