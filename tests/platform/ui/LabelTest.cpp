/*
 * Checks Label's defaults and how its plain text, attributed text, font and colour stay in step.
 * It also renders labels to check the backgrounds, alignment, line counts and colours they draw.
 * drawOnWhite fills the label with white, renders it and writes the picture to the artefact
 * folder. extentOf then scans the picture for the box of pixels matching a colour test. Expected
 * positions come from Font::sizeOfText, so the drawing and the measuring code must agree to within
 * about a pixel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"

using platform::AttributedString;
using platform::AttributeName;
using platform::Color;
using platform::Font;
using platform::Label;
using platform::LineBreakMode;
using platform::Rect;
using platform::TextAlignment;
using testing_support::rgbAt;

namespace {

constexpr Color kRed = Color::rgba(1, 0, 0);

TEST(Label, Defaults) {
  const Label label(Rect(0, 0, 100, 20));
  // A fresh label has neither plain nor attributed text.
  EXPECT_FALSE(label.text());
  EXPECT_FALSE(label.attributedText());
  EXPECT_EQ(label.font(), Font::systemFontOfSize(17));
  EXPECT_EQ(label.textColor(), Color::black());
  EXPECT_EQ(label.textAlignment(), TextAlignment::Natural);
  // A single line with tail truncation is the default.
  EXPECT_EQ(label.lineBreakMode(), LineBreakMode::TruncateTail);
  EXPECT_EQ(label.numberOfLines(), 1);
  EXPECT_FALSE(label.isUserInteractionEnabled());
  EXPECT_FALSE(label.backgroundColor());
}

TEST(Label, TextAndAttributedTextAreOneText) {
  Label label;
  label.setFont(Font::boldSystemFontOfSize(12));
  label.setTextColor(kRed);
  // Setting plain text builds an attributed string that carries the label's current font and text
  // colour over the whole text.
  label.setText("abc");
  EXPECT_EQ(label.attributedText(),
            AttributedString("abc", {{AttributeName::Font, Font::boldSystemFontOfSize(12)},
                                     {AttributeName::ForegroundColor, kRed}}));

  AttributedString plain("xyz");
  plain.addAttribute(AttributeName::BackgroundColor, kRed, {1, 1});
  // This attributed text has only a background range; the label's text colour is not overwritten
  // by it.
  label.setAttributedText(plain);
  EXPECT_EQ(label.text(), "xyz");
  EXPECT_EQ(label.textColor(), kRed) << "the label's own colour stays";

  // The font and the colour are applied over the whole attributed text.
  label.setTextColor(Color::white());
  // The expected value is the string that was set, plus a white foreground over all three
  // characters.
  plain.addAttribute(AttributeName::ForegroundColor, Color::white(), {0, 3});
  EXPECT_EQ(label.attributedText(), plain);

  // Clearing the text also clears the attributed text.
  label.setText(std::nullopt);
  EXPECT_FALSE(label.text());
  EXPECT_FALSE(label.attributedText());
}

// Draws the label over white and keeps the picture.
platform::CairoSurface drawOnWhite(Label& label, const std::string& name) {
  // A white background makes every unpainted pixel white, which isInk relies on.
  label.setBackgroundColor(Color::white());
  auto shot = platform::ViewRenderer::snapshot(label, 1.0);
  const auto folder = std::filesystem::path(TEST_ARTEFACTS) / "uikit";
  std::filesystem::create_directories(folder);
  // The picture is saved as uikit/label-<name>.png under TEST_ARTEFACTS; a failed write fails the
  // test but the snapshot is still returned.
  EXPECT_EQ(cairo_surface_write_to_png(shot.get(), (folder / ("label-" + name + ".png")).c_str()),
            CAIRO_STATUS_SUCCESS);
  return shot;
}

// Each edge is -1 until a matching pixel is found, so left < 0 means no pixel matched.
struct Extent {
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
};

// The box around the pixels for which `matches` holds.
template <typename Match>
Extent extentOf(cairo_surface_t* shot, Match matches) {
  Extent extent;
  for (int y = 0; y < cairo_image_surface_get_height(shot); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(shot); ++x) {
      if (!matches(rgbAt(shot, x, y))) continue;
      // Rows are scanned top to bottom, so the first match fixes top and the last match sets
      // bottom, while left and right take the extremes over all rows.
      if (extent.left < 0 || x < extent.left) extent.left = x;
      if (x > extent.right) extent.right = x;
      if (extent.top < 0) extent.top = y;
      extent.bottom = y;
    }
  }
  return extent;
}

// Any pixel that is not pure white counts as ink, including anti-aliased edges.
bool isInk(uint32_t rgb) { return rgb != 0xFFFFFF; }

TEST(Label, PaintsABackgroundColourUnderItsRangeOnly) {
  const auto font = Font::systemFontOfSize(20);
  Label label(Rect(0, 0, 240, 60));
  label.setFont(font);
  label.setText("xxxx yyyy zz");
  auto text = *label.attributedText();
  // Range {5, 4} covers "yyyy", the second word.
  text.addAttribute(AttributeName::BackgroundColor, kRed, {5, 4});
  label.setAttributedText(text);
  const auto shot = drawOnWhite(label, "background-range");

  const auto red = extentOf(shot.get(), [](uint32_t rgb) { return rgb == 0xFF0000; });
  ASSERT_GE(red.left, 0) << "no background painted";
  // The red box should start where "xxxx " ends and stop where "xxxx yyyy" ends.
  EXPECT_NEAR(red.left, font.sizeOfText("xxxx ").width, 1.5);
  EXPECT_NEAR(red.right + 1, font.sizeOfText("xxxx yyyy").width, 1.5);
  // At 20 points a line is ceil(20 × 2384 / 2048) = 24 high, so in a 60-point label the red box
  // should span rows 18 to 41.
  const double lineHeight = font.sizeOfText("x").height;
  EXPECT_NEAR(red.top, (60 - lineHeight) / 2, 1.5) << "the line is centred vertically";
  EXPECT_NEAR(red.bottom + 1, (60 + lineHeight) / 2, 1.5);
}

TEST(Label, PlacesItsLineAsTheAlignmentSays) {
  struct Case {
    TextAlignment alignment;
    LineBreakMode mode;
    std::string name;
  };
  const std::vector<Case> cases = {
      {TextAlignment::Left, LineBreakMode::TruncateTail, "left"},
      {TextAlignment::Natural, LineBreakMode::TruncateTail, "natural"},
      {TextAlignment::Center, LineBreakMode::TruncateTail, "centre"},
      {TextAlignment::Right, LineBreakMode::TruncateTail, "right"},
      {TextAlignment::Center, LineBreakMode::Clip, "centre-clip"},
      {TextAlignment::Right, LineBreakMode::Clip, "right-clip"},
  };
  for (const auto& [alignment, mode, name] : cases) {
    Label label(Rect(0, 0, 200, 30));
    label.setText("IIII");
    label.setTextAlignment(alignment);
    label.setLineBreakMode(mode);
    const auto ink = extentOf(drawOnWhite(label, "align-" + name).get(), isInk);
    ASSERT_GE(ink.left, 0) << name;
    const int leftMargin = ink.left;
    // The label is 200 wide, so column 199 is its last pixel.
    const int rightMargin = 199 - ink.right;
    switch (alignment) {
      case TextAlignment::Center:
        EXPECT_NEAR(leftMargin, rightMargin, 3) << name;
        break;
      case TextAlignment::Right:
        EXPECT_LT(rightMargin, 5) << name;
        break;
      // Left and Natural are both expected to start at the left edge.
      default:
        EXPECT_LT(leftMargin, 5) << name;
    }
  }
}

// Each line of "IIII IIII IIII ..." wraps at the width; the ink spans the lines shown.
TEST(Label, ShowsAsManyLinesAsItsNumberOfLinesAllows) {
  const auto font = Font::systemFontOfSize(17);
  const double lineHeight = font.sizeOfText("I").height;
  struct Case {
    int lines;
    LineBreakMode mode;
    int shownLines;
  };
  const std::vector<Case> cases = {
      {1, LineBreakMode::WordWrap, 1}, {2, LineBreakMode::WordWrap, 2},     {2, LineBreakMode::TruncateTail, 2},
      {0, LineBreakMode::WordWrap, 5}, {0, LineBreakMode::TruncateTail, 5}, {2, LineBreakMode::CharWrap, 2},
  };
  for (const auto& [lines, mode, shownLines] : cases) {
    // The width fits "IIII IIII" plus 2 points, so each line holds two words and the ten words
    // make five lines; the height leaves room for ten lines.
    Label label(Rect(0, 0, font.sizeOfText("IIII IIII").width + 2, 10 * lineHeight));
    label.setText("IIII IIII IIII IIII IIII IIII IIII IIII IIII IIII");
    label.setNumberOfLines(lines);
    label.setLineBreakMode(mode);
    // The enum's integer value goes into the artefact name, so each case gets its own file.
    const auto name = "lines-" + std::to_string(lines) + "-mode-" + std::to_string(static_cast<int>(mode));
    const auto ink = extentOf(drawOnWhite(label, name).get(), isInk);
    // Ink spans a little less than the full line height of the lines drawn, so n lines should
    // measure between n − 1 and n line heights.
    const double inkLines = (ink.bottom - ink.top + 1) / lineHeight;
    EXPECT_GT(inkLines, shownLines - 1) << name;
    EXPECT_LT(inkLines, shownLines) << name;
  }
}

TEST(Label, DrawsRangesInTheirOwnColoursAndTheRestInItsTextColour) {
  Label label(Rect(0, 0, 200, 30));
  label.setTextColor(Color::rgba(0, 0, 1));
  label.setText("IIIIIIII");
  auto text = *label.attributedText();
  // Removing the foreground over all eight characters leaves the first four with no colour of
  // their own.
  text.removeAttribute(AttributeName::ForegroundColor, {0, 8});
  text.addAttribute(AttributeName::ForegroundColor, kRed, {4, 4});
  label.setAttributedText(text);
  const auto shot = drawOnWhite(label, "foreground-range");
  const auto blue = extentOf(shot.get(), [](uint32_t rgb) { return rgb == 0x0000FF; });
  const auto red = extentOf(shot.get(), [](uint32_t rgb) { return rgb == 0xFF0000; });
  ASSERT_GE(blue.left, 0) << "a range without a colour takes the label's";
  ASSERT_GE(red.left, 0);
  // The blue run must end to the left of where the red run begins.
  EXPECT_LT(blue.right, red.left);
}

}  // namespace
