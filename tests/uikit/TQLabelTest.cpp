/*
 * Tests TQLabel's helpers on a platform::Label: the style setters that clear the background and
 * set font, colour, alignment, line break mode and sometimes the line count or text; the highlight
 * call that marks a range of the attributed text white on blue; and copy, which builds a plain
 * Label from a set of properties. The setters parse the colour from a hex string and raise "Error
 * Color" part way, so the tests check which properties were already written when that happens. The
 * highlight tests read per-letter attributes through the fixture's colours(), and one renders a
 * snapshot to check the pixels.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "uikit/TQLabel.h"

namespace gamehost {

namespace {

using platform::AttributedString;
using platform::AttributeName;
using platform::Color;
using platform::Font;
using platform::Label;
using platform::LineBreakMode;
using platform::Range;
using platform::TextAlignment;

// Blue serves both as a preset text colour that must survive a failed setter and as the highlight
// background that colours() and the pixel test look for.
constexpr Color kBlue = Color::rgba(0, 0, 1);
constexpr Color kRed = Color::rgba(1, 0, 0);

// Each case pairs a styling call with the font, line break mode and line count it should leave;
// colour FF0000 and centre alignment are the same for all.
struct StyleCase {
  std::string name;
  std::function<void(Label&)> style;
  Font font;
  LineBreakMode mode;
  int lines;  // on a label that had 3
};

TEST(TQLabelTest, StyleSettersApplyFontColourAlignmentAndLineBreakMode) {
  const auto regular = Font::systemFontOfSize(15);
  const auto bold = Font::boldSystemFontOfSize(15);
  const std::vector<StyleCase> cases = {
      {"regular, word wrap: as many lines as needed",
       [](Label& l) { TQLabel::quicklySetFontPoint(l, 15, "FF0000", TextAlignment::Center, LineBreakMode::WordWrap); },
       regular, LineBreakMode::WordWrap, 0},
      {"bold, word wrap: lines kept",
       [](Label& l) {
         TQLabel::quicklySetBoldFontPoint(l, 15, "FF0000", TextAlignment::Center, LineBreakMode::WordWrap);
       },
       bold, LineBreakMode::WordWrap, 3},
      {"regular, char wrap: lines kept",
       [](Label& l) { TQLabel::quicklySetFontPoint(l, 15, "FF0000", TextAlignment::Center, LineBreakMode::CharWrap); },
       regular, LineBreakMode::CharWrap, 3},
      {"regular, no mode: truncating tail",
       [](Label& l) { TQLabel::quicklySetFontPoint(l, 15, "FF0000", TextAlignment::Center); }, regular,
       LineBreakMode::TruncateTail, 3},
      {"bold, no mode: truncating tail",
       [](Label& l) { TQLabel::quicklySetBoldFontPoint(l, 15, "FF0000", TextAlignment::Center); }, bold,
       LineBreakMode::TruncateTail, 3},
  };
  for (const auto& [name, style, font, mode, lines] : cases) {
    // Every property starts different from what the setters write (white background, clip mode,
    // three lines), so the expectations can tell a written value from one left alone.
    Label label;
    label.setBackgroundColor(Color::white());
    label.setLineBreakMode(LineBreakMode::Clip);
    label.setNumberOfLines(3);
    style(label);
    EXPECT_EQ(label.backgroundColor(), Color::clear()) << name;
    EXPECT_EQ(label.font(), font) << name;
    EXPECT_EQ(label.textColor(), kRed) << name;
    EXPECT_EQ(label.textAlignment(), TextAlignment::Center) << name;
    EXPECT_EQ(label.lineBreakMode(), mode) << name;
    // Only regular word wrap resets the count, to 0; bold word wrap and the other modes keep the 3
    // set above.
    EXPECT_EQ(label.numberOfLines(), lines) << name;
    // These overloads take no text, so the label still has none.
    EXPECT_FALSE(label.text()) << name;
  }
}

// Bold word wrap leaves numberOfLines alone, so a new label keeps its one line.
TEST(TQLabelTest, BoldWordWrapLeavesANewLabelOnOneLine) {
  Label label;
  TQLabel::quicklySetBoldFontPoint(label, 12, "000000", TextAlignment::Left, LineBreakMode::WordWrap);
  EXPECT_EQ(label.numberOfLines(), 1);
}

TEST(TQLabelTest, TextFormsStyleThenSetTheText) {
  Label regular;
  // The text overload takes no line break mode: the attributed text carries the 11-point font and
  // green over the whole string, and the mode is truncating tail.
  TQLabel::quicklySetFontPoint(regular, 11, "00FF00", TextAlignment::Right, std::string("hello"));
  EXPECT_EQ(regular.attributedText(),
            AttributedString("hello", {{AttributeName::Font, Font::systemFontOfSize(11)},
                                       {AttributeName::ForegroundColor, Color::rgba(0, 1, 0)}}));
  EXPECT_EQ(regular.lineBreakMode(), LineBreakMode::TruncateTail);

  Label bold;
  bold.setText("old");
  // An empty optional clears text the label already had instead of keeping it.
  TQLabel::quicklySetBoldFontPoint(bold, 11, "00FF00", TextAlignment::Right, std::nullopt);
  EXPECT_FALSE(bold.text());
  EXPECT_EQ(bold.font(), Font::boldSystemFontOfSize(11));
}

// "Error Color" comes at the third step: the background is cleared and the font set already.
TEST(TQLabelTest, AMalformedColourRaisesPartWay) {
  const std::vector<std::pair<std::string, std::function<void(Label&, const std::optional<std::string>&)>>>
      setters = {
          {"regular with mode",
           [](Label& l, const auto& hex) {
             TQLabel::quicklySetFontPoint(l, 30, hex, TextAlignment::Right, LineBreakMode::WordWrap);
           }},
          {"bold with mode",
           [](Label& l, const auto& hex) {
             TQLabel::quicklySetBoldFontPoint(l, 30, hex, TextAlignment::Right, LineBreakMode::WordWrap);
           }},
          {"regular", [](Label& l, const auto& hex) { TQLabel::quicklySetFontPoint(l, 30, hex, TextAlignment::Right); }},
          {"bold", [](Label& l, const auto& hex) { TQLabel::quicklySetBoldFontPoint(l, 30, hex, TextAlignment::Right); }},
          {"regular with text",
           [](Label& l, const auto& hex) {
             TQLabel::quicklySetFontPoint(l, 30, hex, TextAlignment::Right, std::string("new"));
           }},
          {"bold with text",
           [](Label& l, const auto& hex) {
             TQLabel::quicklySetBoldFontPoint(l, 30, hex, TextAlignment::Right, std::string("new"));
           }},
      };
  for (const auto& [name, setter] : setters) {
    // Neither a missing hex string nor one with a leading '#' is accepted; both raise.
    for (const std::optional<std::string>& hex : {std::optional<std::string>(), std::optional<std::string>("#FF0000")}) {
      Label label;
      label.setBackgroundColor(Color::white());
      label.setTextColor(kBlue);
      label.setText("old");
      try {
        setter(label, hex);
        ADD_FAILURE() << name << " did not raise";
      } catch (const platform::SystemException& exception) {
        EXPECT_EQ(exception.name(), "Error Color") << name;
      }
      // Afterwards the background is clear and the size is 30, but colour, alignment, mode, line
      // count and text keep the values set above or a new label's defaults, so those are written
      // only after the colour parses.
      EXPECT_EQ(label.backgroundColor(), Color::clear()) << name;
      EXPECT_EQ(label.font().pointSize(), 30) << name;
      EXPECT_EQ(label.textColor(), kBlue) << name;
      EXPECT_EQ(label.textAlignment(), TextAlignment::Natural) << name;
      EXPECT_EQ(label.lineBreakMode(), LineBreakMode::TruncateTail) << name;
      EXPECT_EQ(label.numberOfLines(), 1) << name;
      EXPECT_EQ(label.text(), "old") << name;
    }
  }
}

// A label with the eight letters a to h in the system font, black, nothing marked.
class TQLabelHighlightTest : public testing::Test {
 protected:
  // Setting plain text gives the attributed text a 17-point system font, which colours() checks at
  // every letter.
  TQLabelHighlightTest() { label.setText("abcdefgh"); }

  // The foreground and background colours at each letter, as "fg/bg" with "-" for none.
  [[nodiscard]] std::vector<std::string> colours() const {
    // Turns a colour attribute into a short word so a whole row of letters compares as one vector;
    // an unlisted colour reads "other" and a missing one "-".
    const auto name = [](const platform::Attributes& attributes, AttributeName key) -> std::string {
      const auto found = attributes.find(key);
      if (found == attributes.end()) return "-";
      const auto colour = std::get<Color>(found->second);
      if (colour == Color::white()) return "white";
      if (colour == kBlue) return "blue";
      if (colour == Color::black()) return "black";
      return "other";
    };
    std::vector<std::string> result;
    // Walks each index of the attributed text, one entry per letter for this eight-letter ASCII
    // text.
    for (uint64_t index = 0; index < label.attributedText()->length(); ++index) {
      const auto attributes = label.attributedText()->attributesAtIndex(index);
      result.push_back(name(attributes, AttributeName::ForegroundColor) + "/" +
                       name(attributes, AttributeName::BackgroundColor));
      EXPECT_EQ(std::get<Font>(attributes.at(AttributeName::Font)), Font::systemFontOfSize(17)) << "the font stays";
    }
    return result;
  }

  Label label{platform::Rect(0, 0, 200, 40)};
};

TEST_F(TQLabelHighlightTest, AHighlightReplacesThePreviousOne) {
  // {2, 3} marks c to e, then {5, 1} marks only f; c to e end up unmarked, so each call strips the
  // earlier colours first.
  TQLabel::quicklyHighlightedTextWithRange(label, {2, 3});
  TQLabel::quicklyHighlightedTextWithRange(label, {5, 1});
  const std::vector<std::string> expected = {"-/-", "-/-", "-/-", "-/-", "-/-", "white/blue", "-/-", "-/-"};
  EXPECT_EQ(colours(), expected);
}

TEST_F(TQLabelHighlightTest, AnEmptyRangeRemovesEveryColourAndAddsNone) {
  auto text = *label.attributedText();
  // A background colour added outside the helper is removed as well, together with the helper's
  // own mark from {1, 3}.
  text.addAttribute(AttributeName::BackgroundColor, kRed, {0, 2});
  label.setAttributedText(text);
  TQLabel::quicklyHighlightedTextWithRange(label, {1, 3});
  // Length 0 at 4 strips colours but marks nothing.
  TQLabel::quicklyHighlightedTextWithRange(label, {4, 0});
  EXPECT_EQ(colours(), std::vector<std::string>(8, "-/-"));
}

TEST_F(TQLabelHighlightTest, ARangeBeyondTheTextRaisesAndLeavesTheLabel) {
  TQLabel::quicklyHighlightedTextWithRange(label, {0, 1});
  const auto before = label.attributedText();
  // {7, 2} ends at 9 and {9, 1} starts at 9, both past the eight letters; each raises and leaves
  // the text equal to what it was.
  for (const Range range : {Range{7, 2}, Range{9, 1}}) {
    try {
      TQLabel::quicklyHighlightedTextWithRange(label, range);
      ADD_FAILURE() << "no exception for " << range.location << ", " << range.length;
    } catch (const platform::SystemException& exception) {
      EXPECT_EQ(exception.name(), "NSRangeException");
    }
    EXPECT_TRUE(label.attributedText() == before);
  }
  // An empty range is never passed on, wherever it lies.
  TQLabel::quicklyHighlightedTextWithRange(label, {9, 0});
  // The empty range still clears the earlier mark on a.
  EXPECT_EQ(colours(), std::vector<std::string>(8, "-/-"));
}

TEST(TQLabelTest, HighlightingALabelWithoutTextDoesNothing) {
  Label label;
  // Without attributed text there is nothing to mark, and no text is created.
  TQLabel::quicklyHighlightedTextWithRange(label, {0, 3});
  EXPECT_FALSE(label.attributedText());
}

TEST_F(TQLabelHighlightTest, DrawsTheMarkedLettersWhiteOnBlue) {
  TQLabel::quicklyHighlightedTextWithRange(label, {5, 1});
  // A yellow background keeps the label's own fill apart from the blue and white pixels being
  // counted.
  label.setBackgroundColor(Color::rgba(1, 1, 0));
  // At scale 2 the 200 × 40 point label gives 400 × 80 pixels, the bounds of the loops below.
  const auto shot = platform::ViewRenderer::snapshot(label, 2.0);
  const auto folder = std::filesystem::path(TEST_ARTEFACTS) / "uikit";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(cairo_surface_write_to_png(shot.get(), (folder / "tqlabel-highlight.png").c_str()), CAIRO_STATUS_SUCCESS);

  const auto font = Font::systemFontOfSize(17);
  // The mark should span from the width of "abcde" to that of "abcdef", where f starts and ends.
  const double markStart = font.sizeOfText("abcde").width;
  const double markEnd = font.sizeOfText("abcdef").width;
  int blue = 0;
  int blueOutside = 0;
  int white = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 400; ++x) {
      const auto rgb = testing_support::rgbAt(shot.get(), x, y);
      // Dividing by 2 turns a pixel column into points, with 1.5 points of slack on each side of
      // the span.
      const bool inside = x / 2.0 > markStart - 1.5 && x / 2.0 < markEnd + 1.5;
      if (rgb == 0x0000FF) ++(inside ? blue : blueOutside);
      if (rgb == 0xFFFFFF && inside) ++white;
    }
  }
  EXPECT_GT(blue, 0);
  // No blue outside the span shows the highlight covers only f.
  EXPECT_EQ(blueOutside, 0);
  EXPECT_GT(white, 0) << "the letter is white";
}

// A subclass, so the typeid check can show that copy makes a plain Label rather than one of the
// receiver's class.
class FramedLabel : public Label {
 public:
  using Label::Label;
};

TEST(TQLabelTest, CopyIsAPlainLabelWithTheListedProperties) {
  FramedLabel label(platform::Rect(10, 20, 120, 30));
  label.setText("abcdefgh");
  label.setTextColor(kRed);
  label.setBackgroundColor(kBlue);
  label.setTextAlignment(TextAlignment::Right);
  label.setFont(Font::boldSystemFontOfSize(9));
  label.setLineBreakMode(LineBreakMode::WordWrap);
  label.setNumberOfLines(0);
  label.setUserInteractionEnabled(true);
  // The highlight is set before copying to show it is not carried into the copy.
  TQLabel::quicklyHighlightedTextWithRange(label, {1, 2});

  const auto copy = TQLabel::copy(label);
  EXPECT_EQ(typeid(*copy), typeid(Label));
  EXPECT_EQ(copy->frame(), platform::Rect(10, 20, 120, 30));
  EXPECT_EQ(copy->text(), "abcdefgh");
  EXPECT_EQ(copy->textColor(), kRed);
  EXPECT_EQ(copy->backgroundColor(), kBlue);
  EXPECT_EQ(copy->textAlignment(), TextAlignment::Right);
  EXPECT_EQ(copy->font(), Font::boldSystemFontOfSize(9));
  EXPECT_EQ(copy->attributedText(),
            AttributedString("abcdefgh", {{AttributeName::Font, Font::boldSystemFontOfSize(9)},
                                          {AttributeName::ForegroundColor, kRed}}))
      << "the plain text is copied, not the highlight";
  // Not on the list: these keep a new label's values.
  EXPECT_EQ(copy->lineBreakMode(), LineBreakMode::TruncateTail);
  // The source had 0 lines, word wrap and interaction on, so these defaults show the properties
  // are not copied.
  EXPECT_EQ(copy->numberOfLines(), 1);
  EXPECT_FALSE(copy->isUserInteractionEnabled());
}

}  // namespace

}  // namespace gamehost
