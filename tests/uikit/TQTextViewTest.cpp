/*
 * Tests the TQTextView helpers that act on a platform TextView: the two style setters, the
 * background image view found by its tag, the range highlight and the copy. Each test builds its
 * own TextView, so no state passes between tests. Where a loop runs the same checks over several
 * setters, inputs or call orders, SCOPED_TRACE labels any failure with the case. The picture test
 * keeps its snapshot as an artefact before it checks single pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "uikit/TQColor.h"
#include "uikit/TQTextView.h"

namespace gamehost {

namespace {

using platform::AttributedString;
using platform::AttributeName;
using platform::Color;
using platform::Font;
using platform::ImageView;
using platform::Range;
using platform::Rect;
using platform::TextAlignment;
using platform::TextView;

using Setter = void (*)(TextView&, double, const std::optional<std::string>&, TextAlignment);

// Pairs a trace label with a setter, so each test can run unchanged once for each setter.
struct SetterCase {
  const char* name;
  Setter set;
};

// Both entries fit the Setter signature, so the tests call them the same way; the bold one is
// still expected to give a face that is not bold.
const std::vector<SetterCase> kSetters = {
    {"bold", &TQTextView::quicklySetBoldFontPoint},
    {"regular", &TQTextView::quicklySetFontPoint},
};

// Both setters must give the same state: a clear background, TimesNewRomanPSMT at the given size
// and not bold, the hex colour as text colour, and the given alignment.
TEST(TQTextViewTest, BothStyleSettersGiveTheRegularTimesFace) {
  for (const auto& setter : kSetters) {
    SCOPED_TRACE(setter.name);
    TextView textView(Rect{0, 0, 200, 100});
    setter.set(textView, 15, "FF8000", TextAlignment::Center);
    EXPECT_EQ(textView.backgroundColor(), Color::clear());
    EXPECT_EQ(textView.font().fontName(), "TimesNewRomanPSMT");
    EXPECT_FALSE(textView.font().isBold());
    EXPECT_EQ(textView.font().pointSize(), 15);
    EXPECT_EQ(textView.textColor(), TQColor::colorWithHex("FF8000"));
    EXPECT_EQ(textView.textAlignment(), TextAlignment::Center);
  }
}

// A missing hex text and a five-character one must each throw a SystemException named "Error
// Color". By then the background and font are already set, while the text colour and alignment
// keep their earlier values.
TEST(TQTextViewTest, AMalformedColourRaisesAfterTheBackgroundAndTheFont) {
  for (const auto& setter : kSetters) {
    for (const std::optional<std::string>& hex : {std::optional<std::string>(), std::optional<std::string>("ABCDE")}) {
      SCOPED_TRACE(std::string(setter.name) + " " + hex.value_or("none"));
      TextView textView(Rect{0, 0, 200, 100});
      // These values differ from what the setter would apply, so any change the setter made before
      // throwing would show.
      textView.setTextColor(Color::rgba(0, 0, 1));
      textView.setTextAlignment(TextAlignment::Right);
      try {
        setter.set(textView, 15, hex, TextAlignment::Center);
        // Reached only when the setter returns normally.
        ADD_FAILURE() << "no exception";
      } catch (const platform::SystemException& error) {
        EXPECT_EQ(error.name(), "Error Color");
      }
      EXPECT_EQ(textView.backgroundColor(), Color::clear());
      EXPECT_EQ(textView.font().fontName(), "TimesNewRomanPSMT");
      EXPECT_EQ(textView.textColor(), Color::rgba(0, 0, 1));
      EXPECT_EQ(textView.textAlignment(), TextAlignment::Right);
    }
  }
}

// setBackgroundImageView puts the image view at the back of the subviews, gives it the tag, a top
// content inset of 2 and a clear background. The image view's frame is the text view's size moved
// up 2, and the text view's own origin (30, 40) plays no part.
TEST(TQTextViewTest, TheBackgroundImageViewSitsAtTheBackAboveTheTopAndIsFoundByItsTag) {
  const auto textView = std::make_shared<TextView>(Rect{30, 40, 200, 100});
  textView->addSubview(std::make_shared<platform::View>(Rect{0, 0, 10, 10}));
  const auto imageView = std::make_shared<ImageView>();
  TQTextView::setBackgroundImageView(*textView, imageView);
  EXPECT_EQ(imageView->frame(), (Rect{0, -2, 200, 100}));
  EXPECT_EQ(imageView->tag(), TQTextView::kBackgroundImageViewTag);
  // The first subview is the rearmost, so the plain view added earlier now lies above the image
  // view.
  EXPECT_EQ(textView->subviews().front(), imageView);
  EXPECT_EQ(textView->contentInset(), (platform::EdgeInsets{2, 0, 0, 0}));
  EXPECT_EQ(textView->backgroundColor(), Color::clear());
  EXPECT_EQ(TQTextView::backgroundImageView(*textView), imageView);

  // A second one goes behind the first, which stays; the search finds the rearmost.
  const auto second = std::make_shared<ImageView>();
  // The first image view is not removed; the new one is inserted behind it.
  TQTextView::setBackgroundImageView(*textView, second);
  EXPECT_EQ(textView->subviews().front(), second);
  EXPECT_EQ(TQTextView::backgroundImageView(*textView), second);

  // The text view itself comes first in the search.
  textView->setTag(TQTextView::kBackgroundImageViewTag);
  // The search checks the text view before its subviews, so a text view that carries the tag is
  // returned ahead of both image views.
  EXPECT_EQ(TQTextView::backgroundImageView(*textView), textView);
}

// A null image view still clears the background and sets the inset; the search then finds nothing.
TEST(TQTextViewTest, WithoutABackgroundImageViewOnlyTheTextViewsOwnStepsRun) {
  const auto textView = std::make_shared<TextView>(Rect{30, 40, 200, 100});
  textView->setBackgroundColor(Color::white());
  TQTextView::setBackgroundImageView(*textView, nullptr);
  EXPECT_EQ(textView->backgroundColor(), Color::clear());
  EXPECT_EQ(textView->contentInset(), (platform::EdgeInsets{2, 0, 0, 0}));
  EXPECT_EQ(TQTextView::backgroundImageView(*textView), nullptr);
}

// Whether the text is set before or after the picture is installed, the picture lies below it.
TEST(TQTextViewTest, TheBackgroundImageIsDrawnBehindTheText) {
  // Runs once with the text set before the picture is installed and once after it.
  for (const bool textFirst : {true, false}) {
    SCOPED_TRACE(textFirst ? "text first" : "picture first");
    const auto textView = std::make_shared<TextView>(Rect{0, 0, 120, 60});
    textView->setFont(Font::systemFontOfSize(20));
    if (textFirst) textView->setText("HHHH");
    const auto imageView = std::make_shared<ImageView>();
    // A 10 by 10 solid green image; the checks below rely on the image view's frame of (0, -2,
    // 120, 60) reaching the sampled points.
    imageView->setImage(platform::Image::imageWithDrawing({10, 10}, 1.0, [](cairo_t* context) {
      cairo_set_source_rgb(context, 0, 1, 0);
      cairo_paint(context);
    }));
    TQTextView::setBackgroundImageView(*textView, imageView);
    if (!textFirst) textView->setText("HHHH");
    const auto shot = platform::ViewRenderer::snapshot(*textView, 1.0);
    EXPECT_TRUE(testing_support::keepPicture(
        shot.get(), "uikit", textFirst ? "text-view-background-image" : "text-view-background-image-first"));
    // At x = 110 there is no glyph of the four H characters, so the pixel shows the image alone.
    EXPECT_EQ(testing_support::rgbAt(shot.get(), 110, 50), 0x00FF00u) << "the image";
    // The image view starts at y = -2 and is 60 high, so it ends at y = 58, and row 59 stays fully
    // transparent.
    EXPECT_EQ(testing_support::pixelAt(shot.get(), 110, 59), 0x00000000u) << "two points short at the bottom";
    // Any black pixel in the first 60 columns of row 20 means a glyph was drawn over the green.
    bool textOverImage = false;
    for (int x = 0; x < 60; ++x)
      textOverImage = textOverImage || testing_support::rgbAt(shot.get(), x, 20) == 0x000000u;
    EXPECT_TRUE(textOverImage);
  }
}

// Which indices of the text carry white on blue; every other index must carry neither colour.
std::vector<uint64_t> highlightedIndices(const TextView& textView) {
  // Collects the indices whose background is blue and whose foreground is white; an index with
  // either attribute but not both of these values fails the test.
  std::vector<uint64_t> marked;
  for (uint64_t index = 0; index < textView.attributedText().length(); ++index) {
    const auto attributes = textView.attributedText().attributesAtIndex(index);
    const bool background = attributes.count(AttributeName::BackgroundColor) != 0;
    const bool foreground = attributes.count(AttributeName::ForegroundColor) != 0;
    if (background && foreground &&
        attributes.at(AttributeName::BackgroundColor) == platform::AttributeValue(Color::rgba(0, 0, 1)) &&
        attributes.at(AttributeName::ForegroundColor) == platform::AttributeValue(Color::white())) {
      marked.push_back(index);
    } else {
      EXPECT_FALSE(background || foreground) << "index " << index;
    }
  }
  return marked;
}

TEST(TQTextViewTest, AHighlightReplacesThePreviousOneAndAnEmptyRangeOnlyRemoves) {
  struct Case {
    const char* name;
    std::vector<Range> ranges;
    std::vector<uint64_t> marked;
  };
  const std::vector<Case> cases = {
      {"one range", {{2, 3}}, {2, 3, 4}},
      {"the second replaces the first", {{2, 3}, {5, 1}}, {5}},
      {"an empty range removes every mark", {{2, 3}, {4, 0}}, {}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    TextView textView(Rect{0, 0, 200, 100});
    textView.setText("abcdefgh");
    // The ranges are applied in order to the same view, so each case tests what a later call does
    // to an earlier mark.
    for (const auto range : item.ranges) TQTextView::highlightedTextWithRange(textView, range);
    EXPECT_EQ(highlightedIndices(textView), item.marked);
    // Highlighting changes only attributes, never the characters.
    EXPECT_EQ(textView.text(), "abcdefgh");
  }
}

// {2, 2} would end at index 4 in a three-character text, so it must throw a SystemException named
// NSRangeException.
TEST(TQTextViewTest, ARangeBeyondTheTextIsRejectedAsThePlatformRejectsIt) {
  TextView textView(Rect{0, 0, 200, 100});
  textView.setText("abc");
  try {
    TQTextView::highlightedTextWithRange(textView, {2, 2});
    ADD_FAILURE() << "no exception";
  } catch (const platform::SystemException& error) {
    EXPECT_EQ(error.name(), "NSRangeException");
  }
}

// A subclass, to show the copy is of the platform class.
struct NoteView : TextView {
  using TextView::TextView;
};

// The copy must be a TextView even from a subclass, placed at the content offset, and keep the
// text, attributes, font, alignment, content size and editability.
TEST(TQTextViewTest, TheCopyIsAPlainTextViewAtTheScrollOffsetWithTheTextAndItsState) {
  NoteView original(Rect{30, 50, 200, 100});
  original.setFont(Font::systemFontOfSize(14));
  AttributedString text("one two");
  text.addAttribute(AttributeName::Font, Font::boldSystemFontOfSize(20), {0, 3});
  text.addAttribute(AttributeName::BackgroundColor, Color::rgba(1, 0, 0), {4, 3});
  original.setAttributedText(text);
  original.setTextAlignment(TextAlignment::Right);
  original.setEditable(false);
  original.setContentSize({200, 900});
  original.setContentOffset({0, 40});

  const auto copy = TQTextView::copy(original);
  // A plain TextView and not a NoteView, so the copy does not follow the receiver's dynamic type.
  EXPECT_EQ(typeid(*copy), typeid(TextView));
  // The origin is (0, 40) from the content offset, not the original's (30, 50); the size is kept.
  EXPECT_EQ(copy->frame(), (Rect{0, 40, 200, 100}));
  EXPECT_EQ(copy->text(), "one two");
  EXPECT_EQ(copy->font(), Font::systemFontOfSize(14));
  // The font comes after the attributed text, so it covers the whole copy.
  auto expected = text;
  // The plain 14-point font overrides the bold 20-point run on 0..3, while the red background on
  // 4..7 stays.
  expected.addAttribute(AttributeName::Font, Font::systemFontOfSize(14), {0, 7});
  EXPECT_EQ(copy->attributedText(), expected);
  EXPECT_EQ(copy->textAlignment(), TextAlignment::Right);
  EXPECT_EQ(copy->contentSize(), (platform::Size{200, 900}));
  EXPECT_FALSE(copy->isEditable());
}

}  // namespace

}  // namespace gamehost
