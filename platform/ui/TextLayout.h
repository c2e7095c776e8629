#pragma once
#include <memory>
#include <optional>

#include "platform/geometry/Point.h"
#include "platform/geometry/Size.h"
#include "platform/graphics/Color.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineBreakMode.h"
#include "platform/ui/TextAlignment.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform {

// The lines of an attributed text laid out with Pango, for the views that draw text.
//
// Layout is in points with unhinted metrics and unrounded glyph positions, so measurements do not
// depend on the surface drawn on or its scale. Ranges without a font or a foreground colour take the
// defaults given here.
class TextLayout {
 public:
  struct Options {
    // The width lines break, truncate or are clipped at, and across which they are aligned; none sets
    // each paragraph on one unbroken line.
    std::optional<double> width;
    // The height a truncating layout with no line limit fits within; none for no limit.
    std::optional<double> height;
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    // At most this many lines are shown; 0 for as many as needed.
    int maximumLines = 0;
    // Line breaks in the text are set as glyphs on the one line instead of breaking it.
    bool singleParagraph = false;
  };

  TextLayout(const AttributedString& text, const Font& font, const Color& color, const Options& options);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The extent of the shown lines: the widest line's logical width and the shown lines' height.
  [[nodiscard]] Size size() const { return size_; }
  // Draws the shown lines with the top left of the layout box at `origin`.
  void draw(cairo_t* context, Point origin) const;

 private:
  struct LayoutDeleter {
    void operator()(PangoLayout* layout) const;
  };

  void measureShownLines();
  // One line clipped at the width is set unbroken, as Pango breaks every line wider than a set width.
  [[nodiscard]] bool clipsOneUnbrokenLine() const;
  [[nodiscard]] double horizontalOffset() const;

  std::unique_ptr<PangoLayout, LayoutDeleter> layout_;
  Color color_;
  Options options_;
  Size size_;
  bool linesCut_ = false;
};

}  // namespace platform
