/*
 * Checks the Font value type: how names map to a face and family, equality, and how text is
 * measured. Fonts come from the system-font factories or from fontWithName, which takes a
 * PostScript or family name and returns an empty result for unknown names. sizeOfText either
 * measures one unbroken line or lays text out inside a width using a line break mode. Heights are
 * checked against DejaVu Sans's line metrics, and widths only against loose bounds and rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

using platform::Font;
using platform::LineBreakMode;

namespace {

TEST(Font, TheSystemFontIsDejaVuSansInBothWeights) {
  const auto regular = Font::systemFontOfSize(17);
  EXPECT_EQ(regular.fontName(), "DejaVuSans");
  EXPECT_EQ(regular.familyName(), "DejaVu Sans");
  EXPECT_EQ(regular.pointSize(), 17);
  EXPECT_FALSE(regular.isBold());
  const auto bold = Font::boldSystemFontOfSize(12.5);
  EXPECT_EQ(bold.fontName(), "DejaVuSans-Bold");
  EXPECT_EQ(bold.familyName(), "DejaVu Sans");
  EXPECT_EQ(bold.pointSize(), 12.5);
  EXPECT_TRUE(bold.isBold());
}

TEST(Font, PostScriptAndFamilyNamesStandForAFamilyAndFace) {
  struct Case {
    std::string name;
    std::string fontName;
    std::string family;
    bool bold;
  };
  const std::vector<Case> cases = {
      {"TimesNewRomanPSMT", "TimesNewRomanPSMT", "Times New Roman", false},
      {"TimesNewRomanPS-BoldMT", "TimesNewRomanPS-BoldMT", "Times New Roman", true},
      {"Times New Roman", "TimesNewRomanPSMT", "Times New Roman", false},
      {"DejaVuSans-Bold", "DejaVuSans-Bold", "DejaVu Sans", true},
  };
  // Each case gives an input name and the face it should resolve to; a family name resolves to its
  // regular face.
  for (const auto& [name, fontName, family, bold] : cases) {
    const auto font = Font::fontWithName(name, 14);
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(font->fontName(), fontName) << name;
    EXPECT_EQ(font->familyName(), family) << name;
    EXPECT_EQ(font->isBold(), bold) << name;
    EXPECT_EQ(font->pointSize(), 14) << name;
  }
  // The lookup is exact: lower-case spellings and a bare prefix of a PostScript name are rejected,
  // as is the empty string.
  for (const std::string unknown : {"", "NoSuchFont", "timesnewromanpsmt", "TimesNewRomanPS"}) {
    EXPECT_FALSE(Font::fontWithName(unknown, 14)) << unknown;
  }
}

TEST(Font, EqualWhenFaceAndSizeAreEqual) {
  // The system font and the face looked up by its PostScript name at the same size compare equal.
  EXPECT_EQ(Font::systemFontOfSize(17), Font::fontWithName("DejaVuSans", 17));
  EXPECT_NE(Font::systemFontOfSize(17), Font::systemFontOfSize(18));
  EXPECT_NE(Font::systemFontOfSize(17), Font::boldSystemFontOfSize(17));
}

// DejaVu Sans's line is 1901 + 483 units of its 2048-unit em high.
TEST(Font, MeasuresOneLineRoundedUpToWholePoints) {
  const auto font = Font::systemFontOfSize(17);
  const auto size = font.sizeOfText("Hello, world");
  // 17 × 2384 / 2048 is about 19.79, so one line at 17 points is expected to be 20 points high.
  EXPECT_EQ(size.height, std::ceil(17.0 * (1901 + 483) / 2048));
  // Width is rounded to whole points, like height.
  EXPECT_EQ(size.width, std::floor(size.width));
  EXPECT_GT(size.width, 60);
  EXPECT_LT(size.width, 120);

  EXPECT_EQ(font.sizeOfText("Hello,\nworld").height, size.height) << "a line break is not honoured";
  // Empty text has no width, though nothing here pins its height.
  EXPECT_EQ(font.sizeOfText("").width, 0);
  // Ten times the size measures ten times as wide, but for the rounding.
  const auto large = Font::systemFontOfSize(170).sizeOfText("Hello, world");
  EXPECT_NEAR(large.width / 10.0, size.width, 1.0);
  // The same text set in bold, or in a different family, must measure differently from the regular
  // system font.
  EXPECT_GT(Font::boldSystemFontOfSize(17).sizeOfText("Hello, world").width, size.width);
  EXPECT_NE(Font::fontWithName("TimesNewRomanPSMT", 17)->sizeOfText("Hello, world"), size);
}

TEST(Font, MeasuresWithinAWidthBrokenByTheLineBreakMode) {
  const auto font = Font::systemFontOfSize(17);
  // The constraint is 100 points wide and 999 high, so height is effectively unlimited here.
  const auto wrapped = font.sizeOfText("Hello world, hello world", {100, 999}, LineBreakMode::WordWrap);
  EXPECT_LE(wrapped.width, 100);
  EXPECT_EQ(wrapped.width, std::floor(wrapped.width));
  // "Hello world," is wider than 100 points on its own, so the text takes three lines.
  EXPECT_EQ(wrapped.height, std::ceil(17.0 * (1901 + 483) / 2048 * 3)) << "rounded up once, not per line";
  // Text that fits the width measures the same as when it is measured unconstrained.
  EXPECT_EQ(font.sizeOfText("Hello", {100, 999}, LineBreakMode::WordWrap), font.sizeOfText("Hello"));
  // With a 30-point height limit the result is clipped to 30 even though three lines are needed.
  EXPECT_EQ(font.sizeOfText("Hello world, hello world", {100, 30}, LineBreakMode::WordWrap).height, 30)
      << "no taller than the constraint";
}

}  // namespace
