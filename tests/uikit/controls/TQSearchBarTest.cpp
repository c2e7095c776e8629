/*
 * Tests TQSearchBar, a text field with a search icon on the left and a clear button on the right.
 * A compile-time check shows that only its factory can make one. The fixture copies the kit's
 * pictures into a bundle of the test's own, so each bar finds its background, icon and clear
 * images there, and a test can delete them first. Tests cover the initial appearance, parts made
 * once and read back, the left view and text rectangles, how the clear button consults the
 * delegate and posts the text-change notification, and the rendered picture.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "tests/support/PictureBundle.h"
#include "tests/uikit/controls/ShownColour.h"
#include "uikit/TQColor.h"
#include "uikit/controls/TQSearchBar.h"

namespace gamehost {
namespace {

using platform::Color;
using platform::ControlEvents;
using platform::Font;
using platform::Range;
using platform::Rect;
using platform::TextFieldDelegate;
using platform::TextFieldViewMode;

// The kit's images in a bundle of the test's own.
class TQSearchBarTest : public ::testing::Test {
 protected:
  // Copied before each test, so a test that deletes pictures affects only its own bundle.
  TQSearchBarTest() { bundle_.copyPicturesFrom(KIT_RESOURCES); }

  testing_support::PictureBundle bundle_;
};

// Whether code outside the class can make a search bar without its factory, by any constructor.
template <typename Bar>
constexpr bool kMadeWithoutItsFactory = requires(const Rect& frame) { Bar({}, frame); } ||
                                        requires(const Rect& frame) { Bar(frame); } ||
                                        std::is_default_constructible_v<Bar>;

// The TQTextField check shows that the requires expressions do find a public constructor, so the
// false for TQSearchBar is not vacuous.
TEST(TQSearchBarMaking, OnlyItsFactoryMakesASearchBar) {
  EXPECT_FALSE(kMadeWithoutItsFactory<TQSearchBar>) << "one made so has no shared owner for its clear button";
  EXPECT_TRUE(kMadeWithoutItsFactory<TQTextField>) << "the check itself sees a public constructor";
}

TEST_F(TQSearchBarTest, InitialisationGivesTheSearchAppearance) {
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
  ASSERT_TRUE(bar->background());
  // The 15-point cap insets keep the background's corners unstretched as the bar changes size.
  EXPECT_EQ(bar->background()->capInsets(), (platform::EdgeInsets{15, 15, 15, 15}));
  EXPECT_EQ(bar->textColor(), TQColor::colorWithHex("62707d"));
  EXPECT_EQ(bar->leftViewMode(), TextFieldViewMode::Always);
  EXPECT_EQ(bar->leftView(), bar->searchIcon());
  EXPECT_EQ(bar->rightView(), bar->deleteIcon());
  EXPECT_EQ(bar->rightViewMode(), TextFieldViewMode::WhileEditing);
  EXPECT_EQ(bar->placeholderFont(), Font::boldSystemFontOfSize(14));
  EXPECT_EQ(bar->font(), Font::boldSystemFontOfSize(14));
  EXPECT_EQ(bar->returnKeyType(), platform::ReturnKeyType::Search);
  EXPECT_EQ(bar->placeholderColor(), TQColor::colorWithHex("b6bec6"));
  // Zero alignments and no horizontal padding.
  EXPECT_EQ(bar->placeholderAlignment(), 0);
  EXPECT_EQ(bar->placeholderVerticalAlignment(), 0);
  EXPECT_EQ(bar->horizontalPadding(), 0);
}

TEST_F(TQSearchBarTest, PartsAreMadeOnceWithTheirImages) {
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
  const auto icon = bar->searchIcon();
  // A second read returns the same icon, not a new one.
  EXPECT_EQ(bar->searchIcon(), icon);
  EXPECT_EQ(bar->deleteIcon(), bar->deleteIcon());
  EXPECT_TRUE(icon->image());
  EXPECT_EQ(icon->contentMode(), platform::ContentMode::Center);
  EXPECT_EQ(bar->deleteIcon()->buttonType(), platform::ButtonType::Custom);
  EXPECT_TRUE(bar->deleteIcon()->imageForState(platform::ControlState::Normal));
}

TEST_F(TQSearchBarTest, MissingBundleImagesLeaveThePartsEmpty) {
  // With these three pictures deleted, the parts below are still made but without images.
  std::filesystem::remove(bundle_ / "放大镜_.png");
  std::filesystem::remove(bundle_ / "搜索框内的叉号_.png");
  std::filesystem::remove(bundle_ / "账号输入框_.png");
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
  EXPECT_FALSE(bar->background());
  EXPECT_FALSE(bar->searchIcon()->image());
  EXPECT_FALSE(bar->deleteIcon()->imageForState(platform::ControlState::Normal));
}

TEST_F(TQSearchBarTest, GeometryOfA200By44Bar) {
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
  // Made at (0, 7), then placed by the field 5 points in from its left edge.
  EXPECT_EQ(bar->searchIcon()->bounds(), (Rect{0, 0, 30, 30}));
  EXPECT_EQ(bar->searchIcon()->frame(), (Rect{5, 7, 30, 30}));
  EXPECT_EQ(bar->deleteIcon()->bounds(), (Rect{0, 0, 30, 30}));
  EXPECT_EQ(bar->leftViewRectForBounds(bar->bounds()), (Rect{5, 7, 30, 30}));
  // Rect (10, 0, 200, 60): x 10 + 5 = 15, y (60 − 30) / 2 = 15.
  EXPECT_EQ(bar->leftViewRectForBounds({10, 0, 200, 60}), (Rect{15, 15, 30, 30}));
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editing" : "not editing");
    if (editing) {
      ASSERT_TRUE(bar->becomeFirstResponder());
    }
    // 140 = 200 − 30 − 30, the same whether or not the bar is editing.
    EXPECT_EQ(bar->textRectForBounds(bar->bounds()), (Rect{30, 0, 140, 44}));
    EXPECT_EQ(bar->editingRectForBounds(bar->bounds()), (Rect{30, 0, 140, 44}));
  }
  // Resigned so the bar leaves the test no longer first responder.
  bar->resignFirstResponder();
}

TEST_F(TQSearchBarTest, TheIconIsCentredInTheHeightAtItsFirstRead) {
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 60});
  // y 15 = (60 − 30) / 2.
  EXPECT_EQ(bar->searchIcon()->frame(), (Rect{5, 15, 30, 30}));
}

// --- clearing ----------------------------------------------------------------------------------------

// Answers the change question with `allow` when it answers it at all; refuses to clear, which the bar
// must not ask.
struct ClearingDelegate : TextFieldDelegate {
  bool answersChange = true;
  bool allow = true;
  std::vector<Range> asked;
  int askedToClear = 0;

  // ShouldClear is always answered; ShouldChangeCharacters only when answersChange is set.
  bool answers(Operation operation) const override {
    return operation == Operation::ShouldClear || (answersChange && operation == Operation::ShouldChangeCharacters);
  }
  bool shouldChangeCharactersInRange(platform::TextField&, Range range, const std::string& replacement) override {
    // Clearing asks for an empty replacement of the whole text.
    EXPECT_EQ(replacement, "");
    asked.push_back(range);
    return allow;
  }
  bool textFieldShouldClear(platform::TextField&) override {
    ++askedToClear;
    // Refuses, so an asked clear would leave the text; the cases expect it never to be asked.
    return false;
  }
};

struct ClearCase {
  const char* name;
  bool answersChange;
  bool allow;
  std::string text;
  std::vector<Range> expectedQuestions;
  std::string expectedText;
  int expectedPosts;
};

// In the fourth case, "a" is one UTF-16 unit and the emoji is a surrogate pair of two, so the
// whole range is {0, 3}. An empty field is still asked about {0, 0}. A delegate that does not
// answer is never asked, and the text is cleared.
const std::vector<ClearCase> kClearCases = {
    {"refusing", true, false, "abc", {{0, 3}}, "abc", 0},
    {"accepting", true, true, "abc", {{0, 3}}, "", 1},
    {"accepting, counted in UTF-16 units", true, true, "a🙂", {{0, 3}}, "", 1},
    {"accepting an empty field", true, true, "", {{0, 0}}, "", 1},
    {"refusing an empty field", true, false, "", {{0, 0}}, "", 0},
    {"silent", false, false, "abc", {}, "", 1},
    {"silent, empty field", false, false, "", {}, "", 1},
};

TEST_F(TQSearchBarTest, TheClearButtonEmptiesTheTextUnlessTheDelegateRefuses) {
  for (const auto& row : kClearCases) {
    SCOPED_TRACE(row.name);
    const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
    auto delegate = std::make_shared<ClearingDelegate>();
    delegate->answersChange = row.answersChange;
    delegate->allow = row.allow;
    bar->setDelegate(delegate);
    bar->setText(row.text);

    std::vector<std::shared_ptr<platform::Object>> posted;
    // A token used only to identify this observer when it is removed.
    auto observer = std::make_shared<int>();
    platform::NotificationCenter::defaultCenter().addObserver(
        observer, platform::TextField::kTextDidChangeNotification, nullptr,
        [&](const platform::Notification& note) { posted.push_back(note.object); });

    bar->deleteIcon()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    // Removed before the checks, so a later row's clear cannot push into this row's vector.
    platform::NotificationCenter::defaultCenter().removeObserver(observer.get());

    EXPECT_EQ(delegate->asked, row.expectedQuestions);
    EXPECT_EQ(delegate->askedToClear, 0);
    EXPECT_EQ(bar->text(), row.expectedText);
    ASSERT_EQ(static_cast<int>(posted.size()), row.expectedPosts);
    // Each posted notification carries the bar itself as its object.
    for (const auto& object : posted) EXPECT_EQ(object.get(), bar.get());
  }
}

TEST_F(TQSearchBarTest, WithoutADelegateTheClearButtonEmptiesTheText) {
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
  bar->setText("abc");
  bar->deleteIcon()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
  EXPECT_EQ(bar->text(), "");
}

// --- rendering ---------------------------------------------------------------------------------------

TEST_F(TQSearchBarTest, RendersBackgroundIconAndPlaceholder) {
  const auto bar = TQSearchBar::initWithFrame({0, 0, 200, 44});
  bar->setPlaceholder("Search games here");
  const auto shot = platform::ViewRenderer::snapshot(*bar, 2.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "tqsearchbar"));

  // The background's inside, stretched over the bar away from the texts and the icon.
  EXPECT_TRUE(showsColour(shot.get(), 2 * 190, 2 * 22, 0xF2F4F6, 2));
  EXPECT_EQ(testing_support::pixelAt(shot.get(), 0, 0) >> 24, 0u) << "a rounded corner";

  const platform::TextLayout layout(platform::AttributedString("Search games here"), Font::boldSystemFontOfSize(14),
                                    Color::black(), {});
  // Top and bottom of the placeholder if it is centred vertically in the 44-point bar.
  const double top = (44 - layout.size().height) / 2;
  const double bottom = top + layout.size().height;
  // The placeholder starts at the text rectangle, right of the icon; clear of the border's edges.
  int inBand = 0;
  int outsideBand = 0;
  // Scans from 2 to 42 points high and from 36 points across to the right end of the placeholder's
  // measured width at x 30.
  for (int y = 2 * 2; y < 2 * 42; ++y) {
    for (int x = 2 * 36; x <= 2 * (30 + layout.size().width); ++x) {
      if (!showsColour(shot.get(), x, y, 0xB6BEC6)) continue;
      // Counts placeholder-coloured pixels inside the centred band, with one pixel of slack, and
      // outside it.
      ++(y >= 2 * top - 1 && y <= 2 * bottom + 1 ? inBand : outsideBand);
    }
  }
  EXPECT_GT(inBand, 0) << "the placeholder's colour, vertically centred";
  EXPECT_EQ(outsideBand, 0);
  for (int y = static_cast<int>(2 * top); y <= static_cast<int>(2 * bottom); ++y) {
    // The 2 to 5 points left of the icon must show none of the placeholder's colour.
    for (int x = 4; x < 2 * 5; ++x) {
      EXPECT_FALSE(showsColour(shot.get(), x, y, 0xB6BEC6)) << "left of the icon at " << x << ", " << y;
    }
  }

  // The magnifier's grey, in its 30-point square 5 points from the left.
  int magnifier = 0;
  for (int y = 2 * 7; y < 2 * 37; ++y) {
    // Counts the magnifier's colour inside its 30-point square from (5, 7).
    for (int x = 2 * 5; x < 2 * 35; ++x) magnifier += showsColour(shot.get(), x, y, 0x8E99A4) ? 1 : 0;
  }
  EXPECT_GT(magnifier, 0);
}

}  // namespace
}  // namespace gamehost
