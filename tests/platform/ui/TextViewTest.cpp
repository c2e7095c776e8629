/*
 * Tests the text view's default properties, how its plain and attributed text stay one value, how
 * its content size follows the text and the frame width, and how scrolling shifts the bounds and
 * the drawn text. The scrolling test draws the view with the view renderer and saves each picture
 * through the test support helpers. It then finds the first row that holds red text in each
 * picture. It runs once with the view owned by a shared pointer and once with a view owned by
 * nothing else, since the two draw by different paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::AttributedString;
using platform::AttributeName;
using platform::Color;
using platform::Font;
using platform::Rect;
using platform::TextView;

namespace {

// Pure red, so drawn text stands out from the white background when the pictures are scanned row
// by row.
constexpr Color kRed = Color::rgba(1, 0, 0);

TEST(TextViewTest, Defaults) {
  const TextView view(Rect{0, 0, 200, 100});
  EXPECT_EQ(view.text(), "");
  EXPECT_TRUE(view.isEditable());
  EXPECT_EQ(view.font(), Font::systemFontOfSize(12));
  EXPECT_EQ(view.textColor(), Color::black());
  EXPECT_EQ(view.backgroundColor(), Color::white());
  EXPECT_TRUE(view.clipsToBounds());
  EXPECT_EQ(view.contentOffset(), (platform::Point{0, 0}));
  EXPECT_EQ(view.contentInset(), platform::EdgeInsets{});
}

TEST(TextViewTest, TextAndAttributedTextAreOneText) {
  TextView view(Rect{0, 0, 200, 100});
  view.setFont(Font::boldSystemFontOfSize(14));
  view.setTextColor(kRed);
  view.setText("abc");
  // Plain text takes the view's current font and text colour as attributes over its whole length.
  EXPECT_EQ(view.attributedText(), AttributedString("abc", {{AttributeName::Font, Font::boldSystemFontOfSize(14)},
                                                            {AttributeName::ForegroundColor, kRed}}));
  AttributedString marked("xyz");
  marked.addAttribute(AttributeName::BackgroundColor, kRed, {1, 1});
  // The background colour covers only the character at index 1, so this checks that a
  // range-limited attribute survives the round trip.
  view.setAttributedText(marked);
  EXPECT_EQ(view.text(), "xyz");
  view.setFont(Font::systemFontOfSize(9));
  marked.addAttribute(AttributeName::Font, Font::systemFontOfSize(9), {0, 3});
  EXPECT_EQ(view.attributedText(), marked);
  // Clearing the text with nullopt reads back as an empty string, not as an absent value.
  view.setText(std::nullopt);
  EXPECT_EQ(view.text(), "");
}

TEST(TextViewTest, TheContentSizeFollowsTheTextAndTheWidth) {
  TextView view(Rect{0, 0, 200, 100});
  view.setFont(Font::systemFontOfSize(20));
  view.setText("one");
  // Measured lines are rounded up to whole points.
  const double lineHeight = Font::systemFontOfSize(20).sizeOfText("one").height;
  EXPECT_EQ(view.contentSize().width, 200);
  // The content height is one measured line plus 16 more points. The tolerance of 1 allows for
  // lines rounded up to whole points; three lines allow 3.
  EXPECT_NEAR(view.contentSize().height, lineHeight + 16, 1.0);
  view.setText("one\ntwo\nthree");
  EXPECT_NEAR(view.contentSize().height, 3 * lineHeight + 16, 3.0);

  view.setText("word word word word word word");
  const double wide = view.contentSize().height;
  view.setFrame({0, 0, 80, 100});
  EXPECT_EQ(view.contentSize().width, 80);
  // At 80 points wide the six words wrap onto extra lines, so the height must grow by more than
  // half a line.
  EXPECT_GT(view.contentSize().height, wide + lineHeight / 2) << "narrower: more lines";

  // A content size set explicitly overrides the measured one until the text or frame changes
  // again.
  view.setContentSize({10, 20});
  EXPECT_EQ(view.contentSize(), (platform::Size{10, 20}));
}

// The first row of the picture with a reddish pixel, or -1.
int firstReddishRow(cairo_surface_t* shot) {
  for (int y = 0; y < cairo_image_surface_get_height(shot); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(shot); ++x) {
      const uint32_t rgb = testing_support::rgbAt(shot, x, y);
      // A pixel is reddish when its red channel exceeds its green channel by more than 80. For
      // example, 0xFF2020 has red 255 and green 32, and 255 > 32 + 80.
      if (((rgb >> 16) & 0xFF) > ((rgb >> 8) & 0xFF) + 80) return y;
    }
  }
  return -1;
}

platform::CairoSurface keep(const TextView& view, const std::string& name) {
  auto shot = platform::ViewRenderer::snapshot(view, 1.0);
  // Each snapshot is kept under its own name so that failing runs can be inspected; keepPicture
  // reports failure through its boolean result.
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "text-view-" + name));
  return shot;
}

// Owned by a shared pointer, the view draws its text through its text container; on its own, it draws
// the text itself.
TEST(TextViewTest, ScrollingMovesTheBoundsOriginAndTheTextWithIt) {
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared" : "on its own");
    std::shared_ptr<TextView> owned = std::make_shared<TextView>(Rect{0, 0, 200, 100});
    // Left empty in the shared case, so the reference below always names exactly one live view.
    std::optional<TextView> alone;
    if (!shared) alone.emplace(Rect{0, 0, 200, 100});
    TextView& view = shared ? *owned : *alone;
    view.setFont(Font::systemFontOfSize(20));
    view.setTextColor(kRed);
    view.setText("HHHH\nHHHH\nHHHH\nHHHH\nHHHH");
    // Only the shared view gets a subview, which is the text container it draws through.
    EXPECT_EQ(view.subviews().size(), shared ? 1u : 0u);
    const auto top = keep(view, shared ? "top" : "top-alone");
    const int firstRow = firstReddishRow(top.get());
    ASSERT_GE(firstRow, 8) << "the text starts below the top margin";

    // Scrolling by 6 moves the bounds origin but not the frame, so the text must appear exactly 6
    // rows higher while the far corner stays white.
    view.setContentOffset({0, 6});
    EXPECT_EQ(view.bounds(), (Rect{0, 6, 200, 100}));
    EXPECT_EQ(view.frame(), (Rect{0, 0, 200, 100}));
    const auto scrolled = keep(view, shared ? "scrolled-6" : "scrolled-6-alone");
    EXPECT_EQ(firstReddishRow(scrolled.get()), firstRow - 6);
    EXPECT_EQ(testing_support::rgbAt(scrolled.get(), 199, 99), 0xFFFFFFu) << "white background";
  }
}

}  // namespace
