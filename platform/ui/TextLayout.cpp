/*
 * Builds a Pango layout from an attributed string. The base font comes from the Font, while each
 * run's fonts and colours become Pango attributes at UTF-8 byte offsets; options choose width,
 * wrapping, ellipsizing and line limits. The constructor measures the shown lines once into size_,
 * which draw and horizontalOffset read. Hinting and glyph rounding are turned off so that sizes
 * stay in unrounded points.
 */
#include "platform/ui/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kPangoScale = PANGO_SCALE;

// Pango measures in units of PANGO_SCALE per point; 100.5 points gives 102912 units.
int pangoUnits(double points) { return static_cast<int>(std::lround(points * kPangoScale)); }

guint16 pangoComponent(double component) {
  // Components are clamped to 0–1 and scaled to 16 bits; 0.5 becomes 32768.
  return static_cast<guint16>(std::lround(std::clamp(component, 0.0, 1.0) * 65535.0));
}

PangoContext* newContext() {
  auto* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  auto* fontOptions = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, fontOptions);
  cairo_font_options_destroy(fontOptions);
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

void insertColor(PangoAttrList* list, AttributeName name, const Color& color, guint start, guint end) {
  const bool foreground = name == AttributeName::ForegroundColor;
  const auto red = pangoComponent(color.red);
  const auto green = pangoComponent(color.green);
  const auto blue = pangoComponent(color.blue);
  const auto alpha = pangoComponent(color.alpha);
  PangoAttribute* rgb =
      foreground ? pango_attr_foreground_new(red, green, blue) : pango_attr_background_new(red, green, blue);
  PangoAttribute* opacity = foreground ? pango_attr_foreground_alpha_new(alpha) : pango_attr_background_alpha_new(alpha);
  // The list takes ownership of each attribute inserted into it.
  for (auto* attribute : {rgb, opacity}) {
    attribute->start_index = start;
    attribute->end_index = end;
    pango_attr_list_insert(list, attribute);
  }
}

void insertFont(PangoAttrList* list, const Font& font, guint start, guint end) {
  auto* description = font.newPangoDescription();
  auto* attribute = pango_attr_font_desc_new(description);
  // The attribute keeps its own copy of the description, so this one is freed.
  pango_font_description_free(description);
  attribute->start_index = start;
  attribute->end_index = end;
  pango_attr_list_insert(list, attribute);
}

PangoAttrList* newAttributeList(const AttributedString& text) {
  auto* list = pango_attr_list_new();
  Range run;
  // Each lookup reports its run's range, and the loop jumps to the run's end instead of visiting
  // every index.
  for (uint64_t index = 0; index < text.length(); index = run.location + run.length) {
    const auto attributes = text.attributesAtIndex(index, &run);
    // Runs are in UTF-16 units, while Pango indexes UTF-8 bytes: a run over "é" from 0 to 1
    // becomes bytes 0 to 2.
    const auto start = static_cast<guint>(text.utf8Offset(run.location));
    const auto end = static_cast<guint>(text.utf8Offset(run.location + run.length));
    for (const auto& [name, value] : attributes) {
      if (const auto* font = std::get_if<Font>(&value); font && name == AttributeName::Font) {
        insertFont(list, *font, start, end);
      } else if (const auto* color = std::get_if<Color>(&value); color && name != AttributeName::Font) {
        // Any colour under a name other than ForegroundColor is set as a background colour.
        insertColor(list, name, *color, start, end);
      }
    }
  }
  return list;
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
    // Left, Justified and Natural all start from the left; the constructor adds justification and,
    // for Natural, the text's own direction.
    default:
      return PANGO_ALIGN_LEFT;
  }
}

std::optional<PangoEllipsizeMode> ellipsizeMode(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::TruncateHead:
      return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncateTail:
      return PANGO_ELLIPSIZE_END;
    case LineBreakMode::TruncateMiddle:
      return PANGO_ELLIPSIZE_MIDDLE;
    default:
      // Wrapping and clipping modes get no ellipsis.
      return std::nullopt;
  }
}

}  // namespace

void TextLayout::LayoutDeleter::operator()(PangoLayout* layout) const { g_object_unref(layout); }

TextLayout::TextLayout(const AttributedString& text, const Font& font, const Color& color, const Options& options)
    : color_(color), options_(options) {
  auto* context = newContext();
  layout_.reset(pango_layout_new(context));
  // The layout holds its own reference to the context, so this one is dropped.
  g_object_unref(context);
  auto* layout = layout_.get();

  auto* description = font.newPangoDescription();
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, text.string().data(), static_cast<int>(text.string().size()));
  auto* attributes = newAttributeList(text);
  pango_layout_set_attributes(layout, attributes);
  // The layout keeps its own reference to the list.
  pango_attr_list_unref(attributes);
  pango_layout_set_single_paragraph_mode(layout, options.singleParagraph);

  // Natural alignment follows each paragraph's direction; explicit alignments ignore it.
  pango_layout_set_auto_dir(layout, options.alignment == TextAlignment::Natural);
  pango_layout_set_alignment(layout, pangoAlignment(options.alignment));
  pango_layout_set_justify(layout, options.alignment == TextAlignment::Justified);

  // An unbroken clipped line gets no width, so Pango never wraps it; draw moves it across the
  // width and the caller's clip cuts it.
  if (options.width && !clipsOneUnbrokenLine()) {
    // Zero is the smallest width, so a negative option cannot reach Pango as its value for no
    // limit.
    pango_layout_set_width(layout, pangoUnits(std::max(0.0, *options.width)));
    pango_layout_set_wrap(layout,
                          options.lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    if (const auto ellipsize = ellipsizeMode(options.lineBreakMode)) {
      pango_layout_set_ellipsize(layout, *ellipsize);
      // A negative height counts lines per paragraph; a positive one is the height to fit.
      if (options.maximumLines > 0) {
        pango_layout_set_height(layout, -options.maximumLines);
      } else if (options.height) {
        pango_layout_set_height(layout, pangoUnits(*options.height));
      }
    }
  }
  measureShownLines();
}

TextLayout::~TextLayout() = default;

void TextLayout::measureShownLines() {
  const int lineCount = pango_layout_get_line_count(layout_.get());
  // Example: 3 lines laid out with a limit of 2 shows 2 and marks linesCut_, so the height ends at
  // the second line's bottom.
  const int shown = options_.maximumLines > 0 ? std::min(lineCount, options_.maximumLines) : lineCount;
  linesCut_ = shown < lineCount;
  int width = 0;
  int bottom = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout_.get());
  for (int line = 0; line < shown; ++line) {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    width = std::max(width, logical.width);
    int top = 0;
    pango_layout_iter_get_line_yrange(iter, &top, &bottom);
    if (!pango_layout_iter_next_line(iter)) break;
  }
  pango_layout_iter_free(iter);
  // Pango units are converted back to points.
  size_ = {width / kPangoScale, bottom / kPangoScale};
}

bool TextLayout::clipsOneUnbrokenLine() const {
  return options_.width && options_.lineBreakMode == LineBreakMode::Clip && options_.maximumLines == 1;
}

double TextLayout::horizontalOffset() const {
  if (!clipsOneUnbrokenLine()) return 0.0;
  // Pango aligns an unbroken line against itself; place it across the width here. A line wider than
  // the width starts at the leading edge and is cut on the other side.
  const double room = std::max(0.0, *options_.width - size_.width);
  switch (options_.alignment) {
    case TextAlignment::Center:
      return room / 2.0;
    case TextAlignment::Right:
      return room;
    default:
      return 0.0;
  }
}

void TextLayout::draw(cairo_t* context, Point origin) const {
  cairo_save(context);
  if (linesCut_) {
    // Lines past the limit are laid out but not shown.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    // The clip keeps the current horizontal extent and cuts vertically at the shown lines' height
    // below the origin.
    cairo_rectangle(context, left, origin.y, right - left, size_.height);
    cairo_clip(context);
  }
  cairo_set_source_rgba(context, color_.red, color_.green, color_.blue, color_.alpha);
  // Pango draws at the current point, so the move sets the line's origin; the restore then undoes
  // the clip and the source colour.
  cairo_move_to(context, origin.x + horizontalOffset(), origin.y);
  pango_cairo_show_layout(context, layout_.get());
  cairo_restore(context);
}

}  // namespace platform
