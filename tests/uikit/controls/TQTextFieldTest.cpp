/*
 * Checks TQTextField against fixed expectations: its defaults after construction, the text and
 * editing rectangles left by paddings and side views, where placeholder texts land for each
 * alignment, how the two style setters apply and in what order a malformed colour stops them, and
 * what a rendered placeholder looks like. Table-driven tests loop over vectors of cases, with
 * SCOPED_TRACE naming the failing row. Small subclasses override the measuring and drawing seams,
 * so placement can be checked with fixed sizes and without a cairo context.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "tests/uikit/controls/ShownColour.h"
#include "uikit/TQColor.h"
#include "uikit/controls/TQTextField.h"

namespace gamehost {
namespace {

using platform::Color;
using platform::Font;
using platform::Rect;
using platform::Size;
using platform::TextAlignment;
using platform::TextFieldViewMode;
using platform::View;

// The placeholder alignments are integer codes, the same ones the placement table below uses: 0 is
// left horizontally and centred vertically.
TEST(TQTextFieldTest, ConstructionSetsThePlaceholderStyleAndCentresTheText) {
  const TQTextField field(Rect{0, 0, 200, 40});
  EXPECT_EQ(field.placeholderColor(), TQColor::colorWithHex("abc0c6"));
  EXPECT_EQ(field.placeholderFont(), Font::boldSystemFontOfSize(12.0));
  EXPECT_EQ(field.placeholderAlignment(), 0);
  EXPECT_EQ(field.placeholderVerticalAlignment(), 0);
  EXPECT_EQ(field.contentVerticalAlignment(), platform::ContentVerticalAlignment::Center);
  EXPECT_EQ(field.horizontalPadding(), 0);
  EXPECT_EQ(field.verticalPadding(), 0);
  EXPECT_EQ(field.textVerticalAlignment(), 0);
  EXPECT_FALSE(field.lastPlaceholder().has_value());
}

// --- text and editing rectangles -------------------------------------------------------------------

struct TextRectCase {
  const char* name;
  std::int32_t horizontalPadding;
  std::int32_t verticalPadding;
  // Width of a left view to install; none installs no left view at all.
  std::optional<double> leftWidth;
  // Width of a right view to install; none installs no right view.
  std::optional<double> rightWidth;
  // Only the right view's mode varies, because every row sets the left view's mode to Always.
  TextFieldViewMode rightMode;
  Rect bounds;
  // Expected from both textRectForBounds and editingRectForBounds.
  Rect expected;
};

// Worked from the first row: x = 0 + 10 padding + 30 left view = 40, y = 4, width = 200 − 2·10 −
// 30 = 150, height = 40 − 2·4 = 32. The right view's width comes off whatever its mode, since the
// Never and WhileEditing rows expect the same 120 as Always. Results are not clamped, so oversized
// paddings give negative sizes: 200 − 240 = −40.
const std::vector<TextRectCase> kTextRects = {
    {"left view only", 10, 4, 30, std::nullopt, TextFieldViewMode::Always, {0, 0, 200, 40}, {40, 4, 150, 32}},
    {"right view shown", 10, 4, 30, 30, TextFieldViewMode::Always, {0, 0, 200, 40}, {40, 4, 120, 32}},
    {"right view hidden by its mode", 10, 4, 30, 30, TextFieldViewMode::Never, {0, 0, 200, 40}, {40, 4, 120, 32}},
    {"right view while editing, not editing",
     10,
     4,
     30,
     30,
     TextFieldViewMode::WhileEditing,
     {0, 0, 200, 40},
     {40, 4, 120, 32}},
    {"bounds origin moves the rectangle",
     10,
     4,
     30,
     std::nullopt,
     TextFieldViewMode::Always,
     {5, 6, 200, 40},
     {45, 10, 150, 32}},
    {"paddings beyond half the bounds",
     120,
     30,
     std::nullopt,
     std::nullopt,
     TextFieldViewMode::Always,
     {0, 0, 200, 40},
     {120, 30, -40, -20}},
    // Doubled as 32-bit integers: 2 × 2^30 wraps to -2^31.
    {"doubled padding wraps",
     1 << 30,
     0,
     std::nullopt,
     std::nullopt,
     TextFieldViewMode::Always,
     {0, 0, 200, 40},
     {1073741824.0, 0, 200.0 + 2147483648.0, 40}},
};

TEST(TQTextFieldTest, TextAndEditingRectanglesTakeThePaddingsAndBothSideViewsOff) {
  for (const auto& row : kTextRects) {
    SCOPED_TRACE(row.name);
    // A fresh field for each row, so no view or padding carries over from the previous one. Its
    // frame does not matter, because the rectangles come from row.bounds, as the origin row shows.
    TQTextField field(Rect{0, 0, 200, 40});
    field.setHorizontalPadding(row.horizontalPadding);
    field.setVerticalPadding(row.verticalPadding);
    if (row.leftWidth) field.setLeftView(std::make_shared<View>(Rect{0, 0, *row.leftWidth, 20}));
    if (row.rightWidth) field.setRightView(std::make_shared<View>(Rect{0, 0, *row.rightWidth, 20}));
    field.setLeftViewMode(TextFieldViewMode::Always);
    field.setRightViewMode(row.rightMode);
    EXPECT_EQ(field.textRectForBounds(row.bounds), row.expected);
    EXPECT_EQ(field.editingRectForBounds(row.bounds), row.expected);
  }
}

// A subclass's own text rectangle is the editing rectangle too.
struct FixedTextRectField : TQTextField {
  Rect textRectForBounds(const Rect&) const override { return {1, 2, 3, 4}; }
};

TEST(TQTextFieldTest, TheEditingRectangleIsTheTextRectangleOfASubclass) {
  const FixedTextRectField field;
  // The fixed rectangle comes back whatever bounds are passed, so editingRectForBounds reaches
  // textRectForBounds by virtual dispatch.
  EXPECT_EQ(field.editingRectForBounds({0, 0, 200, 40}), (Rect{1, 2, 3, 4}));
}

// --- placeholder placement ---------------------------------------------------------------------------

// Measures with fixed sizes and records what would be drawn where.
struct PlaceholderRecorder : TQTextField {
  struct Drawn {
    std::string text;
    Rect rect;
  };
  // Fixed measurements keyed by text. at() throws for any other text, so a case that measures an
  // unexpected string fails loudly.
  std::map<std::string, Size> sizes{{"first", {80, 18}}, {"last", {40, 14}}};
  // Mutable because the drawing override is const; draws are kept in call order, first placeholder
  // before last.
  mutable std::vector<Drawn> drawn;

  Size measurePlaceholderText(const std::string& text) const override { return sizes.at(text); }
  void drawPlaceholderText(cairo_t*, const std::string& text, const Rect& rect) const override {
    drawn.push_back({text, rect});
  }
};

struct PlacementCase {
  const char* name;
  // None sets no first placeholder text.
  std::optional<std::string> placeholder;
  std::optional<std::string> last;
  // 0 left, 1 centre, 2 right; other values are placed as left.
  std::int64_t alignment;
  // 0 centred, 1 top, 2 bottom; other values are placed as bottom.
  std::int64_t verticalAlignment;
  Rect rect;
  std::vector<Rect> expected;  // the first text's rectangle, then the last one's
};

// With the rect 200×30 and the first text 80×18: centre x = (200 − 80)/2 = 60, right x = 120,
// centred y = (30 − 18)/2 = 6, bottom y = 12. The last text sits at x = 200 − 40 = 160 and takes
// the y of the first text's line, not an alignment of its own. With no first text that line has
// height 0, so the centred y is 30/2 = 15. The rectangle's origin is never added.
const std::vector<PlacementCase> kPlacements = {
    {"left, centred", "first", std::nullopt, 0, 0, {0, 0, 200, 30}, {{0, 6, 80, 18}}},
    {"centre", "first", std::nullopt, 1, 0, {0, 0, 200, 30}, {{60, 6, 80, 18}}},
    {"right", "first", std::nullopt, 2, 0, {0, 0, 200, 30}, {{120, 6, 80, 18}}},
    {"unknown alignment counts as left", "first", std::nullopt, 5, 0, {0, 0, 200, 30}, {{0, 6, 80, 18}}},
    {"top", "first", std::nullopt, 1, 1, {0, 0, 200, 30}, {{60, 0, 80, 18}}},
    {"bottom", "first", std::nullopt, 1, 2, {0, 0, 200, 30}, {{60, 12, 80, 18}}},
    {"unknown vertical alignment counts as bottom", "first", std::nullopt, 1, 7, {0, 0, 200, 30}, {{60, 12, 80, 18}}},
    {"origin not added", "first", std::nullopt, 1, 0, {5, 5, 200, 30}, {{60, 6, 80, 18}}},
    {"last at the right end on the first's line",
     "first",
     "last",
     0,
     1,
     {0, 0, 200, 30},
     {{0, 0, 80, 18}, {160, 0, 40, 14}}},
    {"last right-aligned over a right-aligned first",
     "first",
     "last",
     2,
     2,
     {0, 0, 200, 30},
     {{120, 12, 80, 18}, {160, 12, 40, 14}}},
    {"no placeholder: last on the line of height 0", std::nullopt, "last", 0, 0, {0, 0, 200, 30}, {{160, 15, 40, 14}}},
};

// Opens the measuring seam.
struct PlaceholderMeasurer : TQTextField {
  using TQTextField::measurePlaceholderText;
};

// Measurement must equal the exact layout size rounded up on each axis, and must also agree with
// Font::sizeOfText.
TEST(TQTextFieldTest, ThePlaceholderIsMeasuredInWholePointsRoundedUp) {
  PlaceholderMeasurer field;
  for (const std::string text : {"Nickname", "Search games", "iii"}) {
    SCOPED_TRACE(text);
    const Size exact =
        platform::TextLayout(platform::AttributedString(text), field.placeholderFont(), Color::black(), {}).size();
    const Size measured = field.measurePlaceholderText(text);
    EXPECT_EQ(measured, Size(std::ceil(exact.width), std::ceil(exact.height)));
    EXPECT_EQ(measured, field.placeholderFont().sizeOfText(text));
  }
  const Size exact = platform::TextLayout(platform::AttributedString("Nickname"), field.placeholderFont(),
                                          Color::black(), {}).size();
  // Makes sure the rounding is exercised: if Nickname's exact width were whole, the ceil check
  // above would pass trivially.
  EXPECT_NE(exact.width, std::ceil(exact.width)) << "a text whose exact width has a fraction";
}

TEST(TQTextFieldTest, PlaceholdersArePlacedFromTheRectangleSizeAndTheAlignments) {
  for (const auto& row : kPlacements) {
    SCOPED_TRACE(row.name);
    PlaceholderRecorder field;
    field.setPlaceholder(row.placeholder);
    field.setLastPlaceholder(row.last);
    field.setPlaceholderAlignment(row.alignment);
    field.setPlaceholderVerticalAlignment(row.verticalAlignment);
    // A null cairo context is enough, because the recorder's draw override never touches it.
    field.drawPlaceholderInRect(nullptr, row.rect);
    std::vector<Rect> drawn;
    for (const auto& text : field.drawn) drawn.push_back(text.rect);
    EXPECT_EQ(drawn, row.expected);
  }
}

// --- style setters -----------------------------------------------------------------------------------

using StyleSetter = void (TQTextField::*)(double, const std::optional<std::string>&, const std::optional<std::string>&,
                                          std::optional<std::string>, TextAlignment);

struct StyleSetterCase {
  const char* name;
  // Points at one of the two member setters that share the signature (size, text colour hex,
  // placeholder colour hex, placeholder, alignment).
  StyleSetter set;
  // The text font this setter should apply; the placeholder font is bold either way.
  Font textFont;
};

const std::vector<StyleSetterCase> kStyleSetters = {
    {"bold", &TQTextField::quicklySetBoldFontPoint, Font::boldSystemFontOfSize(15)},
    {"regular", &TQTextField::quicklySetFontPoint, Font::systemFontOfSize(15)},
};

// Right text alignment maps to placeholder alignment 2, and the placeholder font takes the given
// size in bold whichever setter runs.
TEST(TQTextFieldTest, StyleSettersStyleTheTextAndABoldPlaceholder) {
  for (const auto& setter : kStyleSetters) {
    SCOPED_TRACE(setter.name);
    TQTextField field;
    (field.*setter.set)(15, "112233", "445566", "Find", TextAlignment::Right);
    EXPECT_EQ(field.font(), setter.textFont);
    EXPECT_EQ(field.textColor(), TQColor::colorWithHex("112233"));
    EXPECT_EQ(field.textAlignment(), TextAlignment::Right);
    EXPECT_EQ(field.placeholderAlignment(), 2);
    EXPECT_EQ(field.placeholderColor(), TQColor::colorWithHex("445566"));
    EXPECT_EQ(field.placeholderFont(), Font::boldSystemFontOfSize(15));
    EXPECT_EQ(field.placeholder(), "Find");
  }
}

// Runs the call and answers the name of a SystemException it raises, or "nothing" if it returns.
// Exceptions of other types propagate and fail the test.
std::string raisedName(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::SystemException& raised) {
    return raised.name();
  }
  return "nothing";
}

// The leading '#' makes the placeholder colour malformed. The font, text colour and alignment
// (Center, code 1) are already applied when it raises, while the placeholder colour, font and text
// keep their previous values, which shows the order the setter works in.
TEST(TQTextFieldTest, AMalformedPlaceholderColourRaisesAfterTheTextStyleAndTheAlignment) {
  for (const auto& setter : kStyleSetters) {
    SCOPED_TRACE(setter.name);
    TQTextField field;
    field.setPlaceholder("before");
    EXPECT_EQ(raisedName([&] { (field.*setter.set)(15, "112233", "#445566", "after", TextAlignment::Center); }),
              "Error Color");
    EXPECT_EQ(field.font(), setter.textFont);
    EXPECT_EQ(field.textColor(), TQColor::colorWithHex("112233"));
    EXPECT_EQ(field.placeholderAlignment(), 1);
    EXPECT_EQ(field.placeholderColor(), TQColor::colorWithHex("abc0c6"));
    EXPECT_EQ(field.placeholderFont(), Font::boldSystemFontOfSize(12));
    EXPECT_EQ(field.placeholder(), "before");
  }
}

// The five-digit text colour raises first, so the placeholder alignment stays 0 and no placeholder
// is set.
TEST(TQTextFieldTest, AMalformedTextColourRaisesBeforeThePlaceholderChanges) {
  for (const auto& setter : kStyleSetters) {
    SCOPED_TRACE(setter.name);
    TQTextField field;
    EXPECT_EQ(raisedName([&] { (field.*setter.set)(15, "12345", "445566", "after", TextAlignment::Center); }),
              "Error Color");
    EXPECT_EQ(field.placeholderAlignment(), 0);
    EXPECT_FALSE(field.placeholder().has_value());
  }
}

// --- rendering ---------------------------------------------------------------------------------------

TEST(TQTextFieldTest, ThePlaceholderIsDrawnLeftAlignedAndCentredInItsColour) {
  TQTextField field(Rect{0, 0, 200, 40});
  field.setBackgroundColor(Color::white());
  field.setPlaceholder("Nickname");
  // Rendered at scale 2, so the 200×40 point field becomes 400×80 pixels and every point
  // coordinate below is doubled.
  const auto shot = platform::ViewRenderer::snapshot(field, 2.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "tqtextfield-placeholder"));

  const platform::TextLayout layout(platform::AttributedString("Nickname"), Font::boldSystemFontOfSize(12),
                                    Color::black(), {});
  const Size text = layout.size();
  // Vertical centring in the 40-point field: a text 15 points high would start at 12.5.
  const double top = (40 - text.height) / 2;
  int inColour = 0;
  int outsideBand = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 400; ++x) {
      const std::uint32_t rgb = testing_support::rgbAt(shot.get(), x, y);
      // White is the background; every other pixel must lie in the band.
      if (rgb == 0xFFFFFF) continue;
      // The band runs from the left edge across the text's width and over its height, in pixels,
      // with one pixel of slack at each edge.
      const bool inBand = x <= 2 * text.width + 1 && y >= 2 * top - 1 && y <= 2 * (top + text.height) + 1;
      if (!inBand) ++outsideBand;
      if (inBand && showsColour(shot.get(), x, y, 0xABC0C6)) {
        ++inColour;
      }
    }
  }
  EXPECT_GT(inColour, 0) << "the placeholder's colour inside its band";
  EXPECT_EQ(outsideBand, 0) << "nothing drawn outside the placeholder's band";
}

}  // namespace
}  // namespace gamehost
