/*
 * Checks a single-line text field: UTF-16 positions and ranges, selection, keyboard-style typing
 * and deletion, delegate questions and reports, notifications and control events, side views and
 * the clear button, attributes, the placeholder, and drawing. Helpers make fields, read and set
 * selections as UTF-16 offsets, record delegate traffic (`RecordingDelegate`) and count change
 * notifications (`ChangeCounter`). A delegate question that the delegate does not claim to answer
 * counts as yes. Only one field edits at a time, so tests end editing before they move on. Drawing
 * goes through `ViewRenderer` at scale 1 and is checked pixel by pixel with colour tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::AttributedString;
using platform::AttributeName;
using platform::Color;
using platform::Font;
using platform::Range;
using platform::Rect;
using platform::TextField;
using platform::TextFieldDelegate;
using platform::TextFieldViewMode;
using Operation = platform::TextFieldDelegate::Operation;

namespace {

// "a", a grinning face (two UTF-16 units), "b".
const std::string kEmojiText =
    "a\xF0\x9F\x98\x80"
    "b";

// The field is 200 × 30, and setting its text puts the caret at the end.
std::shared_ptr<TextField> fieldWith(const std::string& text) {
  auto field = std::make_shared<TextField>(Rect{0, 0, 200, 30});
  field->setText(text);
  return field;
}

// Where the selection lies, as UTF-16 offsets from the beginning.
Range selectionOf(const TextField& field) {
  // `Range` here is {location, length}: the start's offset from the beginning, then the distance
  // from start to end, as in {4, 0} for a caret after four units.
  const auto range = field.selectedTextRange();
  const auto start = field.offsetFromPosition(field.beginningOfDocument(), range.start);
  return {static_cast<uint64_t>(start), static_cast<uint64_t>(field.offsetFromPosition(range.start, range.end))};
}

// An out-of-range offset gives no position, so `textRangeFromPosition` gives no range and the
// selection is left as it was.
void select(TextField& field, int64_t from, int64_t to) {
  field.setSelectedTextRange(field.textRangeFromPosition(field.positionFromPosition(field.beginningOfDocument(), from),
                                                         field.positionFromPosition(field.beginningOfDocument(), to)));
}

// Answers the operations it is given, with the answers it is given, and records what it was sent.
struct RecordingDelegate : TextFieldDelegate {
  // Lists the operations the delegate claims to handle; the field asks only those and treats the
  // others as yes.
  std::set<Operation> answered;
  // One answer serves every question asked.
  bool answer = true;
  std::vector<std::string> calls;
  // Records each proposed change as its range and replacement, before answering.
  std::vector<std::pair<Range, std::string>> changes;

  bool answers(Operation operation) const override { return answered.count(operation) != 0; }
  bool textFieldShouldBeginEditing(TextField&) override { return record("shouldBegin"); }
  void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
  bool textFieldShouldEndEditing(TextField&) override { return record("shouldEnd"); }
  void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
  bool shouldChangeCharactersInRange(TextField&, Range range, const std::string& replacement) override {
    changes.emplace_back(range, replacement);
    return record("shouldChange");
  }
  bool textFieldShouldClear(TextField&) override { return record("shouldClear"); }
  bool textFieldShouldReturn(TextField&) override { return record("shouldReturn"); }

  bool record(const char* call) {
    calls.emplace_back(call);
    return answer;
  }
};

// Counts the text-change notifications whose object is the field.
struct ChangeCounter {
  // The `shared_ptr` is passed as the observer, and the block increments the same `int` through a
  // raw pointer.
  std::shared_ptr<int> count = std::make_shared<int>(0);
  explicit ChangeCounter(const TextField& field) {
    // Filtering on `&field` keeps notifications from other fields out of the count.
    platform::NotificationCenter::defaultCenter().addObserver(count, TextField::kTextDidChangeNotification, &field,
                                                              [count = count.get()](const auto&) { ++*count; });
  }
};

// "a" takes one unit, the face two and "b" one, four in all; offsets past 4 or before 0 give no
// position.
TEST(TextFieldPositionTest, CountsUtf16UnitsOverAnEmoji) {
  const auto field = fieldWith(kEmojiText);
  const auto begin = field->beginningOfDocument();
  EXPECT_EQ(field->offsetFromPosition(begin, field->endOfDocument()), 4);
  EXPECT_EQ(field->positionFromPosition(begin, 4), field->endOfDocument());
  EXPECT_EQ(field->positionFromPosition(field->endOfDocument(), -4), begin);
  EXPECT_EQ(field->positionFromPosition(begin, 5), std::nullopt);
  EXPECT_EQ(field->positionFromPosition(begin, -1), std::nullopt);
  EXPECT_EQ(field->offsetFromPosition(field->endOfDocument(), begin), -4);
}

// Ends given in reverse come back ordered, and a missing end gives no range.
TEST(TextFieldPositionTest, RangesOrderTheirEndsAndNeedBoth) {
  const auto field = fieldWith(kEmojiText);
  const auto one = field->positionFromPosition(field->beginningOfDocument(), 1);
  const auto three = field->positionFromPosition(field->beginningOfDocument(), 3);
  const auto range = field->textRangeFromPosition(three, one);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->start, *one);
  EXPECT_EQ(range->end, *three);
  EXPECT_EQ(field->textRangeFromPosition(one, std::nullopt), std::nullopt);
}

TEST(TextFieldSelectionTest, SettingTextPutsTheCaretAtTheEnd) {
  const auto field = fieldWith(kEmojiText);
  EXPECT_EQ(selectionOf(*field), (Range{4, 0}));
  // `nullopt` clears the text to an empty string.
  field->setText(std::nullopt);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(selectionOf(*field), (Range{0, 0}));
}

TEST(TextFieldSelectionTest, ARangeBeyondTheTextLeavesTheSelection) {
  const auto field = fieldWith("abcdef");
  select(*field, 1, 3);
  select(*field, 2, 9);  // no end position: no range
  EXPECT_EQ(selectionOf(*field), (Range{1, 2}));
  const auto longer = fieldWith("abcdefghij");
  // A range from a longer field that reaches offset 10 also leaves this six-unit field's selection
  // unchanged.
  field->setSelectedTextRange(longer->textRangeFromPosition(longer->beginningOfDocument(), longer->endOfDocument()));
  EXPECT_EQ(selectionOf(*field), (Range{1, 2}));
}

TEST(TextFieldEditingTest, TypingAndDeletingWorkOnTheSelectionAsAKeyboardDoes) {
  struct Case {
    const char* name;
    std::string text;
    int64_t from, to;
    std::optional<std::string> typed;  // none: delete backward
    std::string expected;
    Range caret;
  };
  // Typing replaces the selection and leaves the caret after the typed units. Deletion removes the
  // selection if there is one, else the whole character before the caret: an emoji's two units, or
  // a letter with its accent (caret 3 back to 1). Deleting at 0 changes nothing.
  const std::vector<Case> cases = {
      {"typing at the caret", "abc", 1, 1, "X", "aXbc", {2, 0}},
      {"typing over a selection", "abcdef", 1, 4, "XY", "aXYef", {3, 0}},
      {"typing an emoji",
       "ab",
       1,
       1,
       "\xF0\x9F\x98\x80",
       "a\xF0\x9F\x98\x80"
       "b",
       {3, 0}},
      {"deleting a letter", "abc", 2, 2, std::nullopt, "ac", {1, 0}},
      {"deleting a whole emoji", kEmojiText, 3, 3, std::nullopt, "ab", {1, 0}},
      {"deleting a letter with its accent", "xe\xCC\x81", 3, 3, std::nullopt, "x", {1, 0}},
      {"deleting a selection", "abcdef", 1, 4, std::nullopt, "aef", {1, 0}},
      {"deleting at the beginning", "abc", 0, 0, std::nullopt, "abc", {0, 0}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    const auto field = fieldWith(item.text);
    select(*field, item.from, item.to);
    if (item.typed) {
      field->insertText(*item.typed);
    } else {
      field->deleteBackward();
    }
    EXPECT_EQ(field->text(), item.expected);
    EXPECT_EQ(selectionOf(*field), item.caret);
  }
}

// Only this field is counted, so the other field's edit is left out, and `setText` posts nothing.
TEST(TextFieldEditingTest, TheUsersChangesArePostedWithTheFieldAndCodesAreNot) {
  const auto field = fieldWith("abc");
  ChangeCounter changes(*field);
  const auto other = fieldWith("x");
  other->insertText("y");
  field->setText("code");
  EXPECT_EQ(*changes.count, 0);
  field->insertText("d");
  field->deleteBackward();
  EXPECT_EQ(*changes.count, 2);
  // An empty `setText` posts nothing, and deleting from an empty field neither changes the text
  // nor posts.
  field->setText("");
  field->deleteBackward();  // nothing to delete
  EXPECT_EQ(*changes.count, 2);
}

TEST(TextFieldDelegateTest, AQuestionNotAnsweredCountsAsYes) {
  const auto field = fieldWith("abc");
  auto delegate = std::make_shared<RecordingDelegate>();
  // This delegate would refuse everything, but `answered` is empty, so nothing is asked: editing
  // begins and ends and the change goes through, with not even the did-reports sent.
  delegate->answer = false;
  field->setDelegate(delegate);
  EXPECT_TRUE(field->becomeFirstResponder());
  field->insertText("d");
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_TRUE(field->resignFirstResponder());
  EXPECT_TRUE(delegate->calls.empty());
}

TEST(TextFieldDelegateTest, ARefusedChangeKeepsTheTextAndPostsNothing) {
  const auto field = fieldWith("abc");
  ChangeCounter changes(*field);
  auto delegate = std::make_shared<RecordingDelegate>();
  delegate->answered = {Operation::ShouldChangeCharacters};
  delegate->answer = false;
  field->setDelegate(delegate);
  select(*field, 1, 2);
  // Selecting 1 to 2 is {1, 1}. Both the insertion and the backward delete propose replacing it,
  // the delete with an empty string, and both are refused, so the selection stays in place for the
  // second question.
  field->insertText("XY");
  field->deleteBackward();
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(*changes.count, 0);
  EXPECT_EQ(delegate->changes, (std::vector<std::pair<Range, std::string>>{{{1, 1}, "XY"}, {{1, 1}, ""}}));
}

TEST(TextFieldDelegateTest, TheReturnKeyAsksTheDelegateAndTypesNothing) {
  const auto field = fieldWith("abc");
  ChangeCounter changes(*field);
  auto delegate = std::make_shared<RecordingDelegate>();
  delegate->answered = {Operation::ShouldReturn, Operation::ShouldChangeCharacters};
  field->setDelegate(delegate);
  // A newline acts as the return key: only `shouldReturn` is asked, though
  // `ShouldChangeCharacters` is answered, and the yes answer still leaves the text unchanged and
  // posts nothing.
  field->insertText("\n");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"shouldReturn"});
  EXPECT_EQ(*changes.count, 0);
}

TEST(TextFieldDelegateTest, BeginningAndEndingAreAskedThenReported) {
  const auto field = fieldWith("abc");
  auto delegate = std::make_shared<RecordingDelegate>();
  delegate->answered = {Operation::ShouldBeginEditing, Operation::DidBeginEditing, Operation::ShouldEndEditing,
                        Operation::DidEndEditing};
  field->setDelegate(delegate);
  EXPECT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(field->becomeFirstResponder());  // already editing: nothing asked
  EXPECT_TRUE(field->resignFirstResponder());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin", "shouldEnd", "didEnd"}));

  // A refusal to begin makes `becomeFirstResponder` fail and leaves the field not editing.
  delegate->answer = false;
  EXPECT_FALSE(field->becomeFirstResponder());
  EXPECT_FALSE(field->isEditing());
}

TEST(TextFieldDelegateTest, OnlyOneFieldEditsAndARefusalToEndKeepsIt) {
  const auto first = fieldWith("a");
  const auto second = fieldWith("b");
  auto delegate = std::make_shared<RecordingDelegate>();
  delegate->answered = {Operation::ShouldEndEditing};
  delegate->answer = false;
  first->setDelegate(delegate);
  ASSERT_TRUE(first->becomeFirstResponder());
  // The first field is asked to end and refuses, so the second cannot take over.
  EXPECT_FALSE(second->becomeFirstResponder());
  EXPECT_TRUE(first->isEditing());

  delegate->answer = true;
  // Now the first field ends and the second begins, so editing passes from one field to the other.
  EXPECT_TRUE(second->becomeFirstResponder());
  EXPECT_FALSE(first->isEditing());
  EXPECT_TRUE(second->isEditing());
  // Leaves no field editing.
  second->resignFirstResponder();
}

TEST(TextFieldEditingTest, AsAControlItSendsTheEditingEvents) {
  const auto field = fieldWith("abc");
  auto events = std::make_shared<std::vector<platform::ControlEvents>>();
  const auto target = std::make_shared<platform::Object>();
  for (const auto event : {platform::ControlEvents::EditingDidBegin, platform::ControlEvents::EditingChanged,
                           platform::ControlEvents::EditingDidEnd}) {
    // One action per event, each appending its own event to the shared list.
    field->addTarget(
        target, [events, event](platform::Object&, platform::Control&) { events->push_back(event); }, event);
  }
  field->becomeFirstResponder();
  field->insertText("d");
  // `setText` while editing sends no `EditingChanged`; only the typed "d" did.
  field->setText("code");
  field->resignFirstResponder();
  EXPECT_EQ(*events, (std::vector{platform::ControlEvents::EditingDidBegin, platform::ControlEvents::EditingChanged,
                                  platform::ControlEvents::EditingDidEnd}));
}

TEST(TextFieldEditingTest, ADisabledFieldNeverEdits) {
  const auto field = fieldWith("abc");
  field->setEnabled(false);
  EXPECT_FALSE(field->becomeFirstResponder());
  // Touches inside a disabled field start no editing either.
  field->touchesBegan({platform::TouchPhase::Began, {10, 10}});
  field->touchesEnded({platform::TouchPhase::Ended, {10, 10}});
  EXPECT_FALSE(field->isEditing());
}

TEST(TextFieldDelegateTest, TheDelegateIsHeldWeakly) {
  const auto field = fieldWith("abc");
  auto delegate = std::make_shared<RecordingDelegate>();
  delegate->answered = {Operation::ShouldChangeCharacters};
  delegate->answer = false;
  field->setDelegate(delegate);
  // The field's weak reference lapses, so no one is asked and the change goes through.
  delegate.reset();
  EXPECT_EQ(field->delegate(), nullptr);
  field->insertText("d");
  EXPECT_EQ(field->text(), "abcd");
}

TEST(TextFieldSideViewTest, EachModeShowsItsViewWhenItSays) {
  struct Case {
    TextFieldViewMode mode;
    bool shownWhileEditing;
    bool shownOtherwise;
  };
  const std::vector<Case> cases = {
      {TextFieldViewMode::Never, false, false},
      {TextFieldViewMode::WhileEditing, true, false},
      {TextFieldViewMode::UnlessEditing, false, true},
      {TextFieldViewMode::Always, true, true},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(static_cast<int>(item.mode));
    const auto field = fieldWith("abc");
    const auto left = std::make_shared<platform::View>(Rect{0, 0, 20, 10});
    const auto right = std::make_shared<platform::View>(Rect{0, 0, 30, 10});
    field->setLeftView(left);
    field->setRightView(right);
    field->setLeftViewMode(item.mode);
    field->setRightViewMode(item.mode);
    // Before editing, each view is hidden unless its mode shows it when not editing; becoming
    // first responder then switches to the while-editing answer.
    EXPECT_EQ(left->isHidden(), !item.shownOtherwise);
    EXPECT_EQ(right->isHidden(), !item.shownOtherwise);
    field->becomeFirstResponder();
    EXPECT_EQ(left->isHidden(), !item.shownWhileEditing);
    EXPECT_EQ(right->isHidden(), !item.shownWhileEditing);
    // Ends editing so that the next case's field can begin.
    field->resignFirstResponder();
  }
}

TEST(TextFieldSideViewTest, SideViewsSitAtTheEndsAndTheTextBetweenThem) {
  const auto field = fieldWith("abc");
  const auto left = std::make_shared<platform::View>(Rect{5, 5, 20, 10});
  const auto right = std::make_shared<platform::View>(Rect{0, 0, 30, 16});
  field->setLeftView(left);
  field->setRightView(right);
  field->setLeftViewMode(TextFieldViewMode::Always);
  field->setRightViewMode(TextFieldViewMode::Always);
  // The left view is moved to x 0 and centred vertically, (30 − 10) / 2 = 10. The right view ends
  // at the field's right edge, at 200 − 30 = 170 and (30 − 16) / 2 = 7. Each view's earlier origin
  // is discarded.
  EXPECT_EQ(left->frame(), (Rect{0, 10, 20, 10}));
  EXPECT_EQ(right->frame(), (Rect{170, 7, 30, 16}));
  EXPECT_EQ(left->superview(), field);
  // The text runs between the two views, from 20 to 170.
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (Rect{20, 0, 150, 30}));

  field->setFrame({0, 0, 300, 40});
  // Resizing lays the views out again: 300 − 30 = 270, and (40 − 16) / 2 = 12.
  EXPECT_EQ(right->frame(), (Rect{270, 12, 30, 16}));

  field->setLeftView(nullptr);
  EXPECT_EQ(left->superview(), nullptr);
  // Removing the left view detaches it and gives its room back to the text, which now runs up to
  // the right view at 270.
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (Rect{0, 0, 270, 40}));
}

TEST(TextFieldSideViewTest, TheClearButtonShowsOverTextOnlyAndStandsLeftOfTheRightView) {
  const auto field = fieldWith("");
  field->setClearButtonMode(TextFieldViewMode::Always);
  // With no text the button takes no room, even in `Always` mode.
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (Rect{0, 0, 200, 30}));
  field->setText("abc");
  const Rect button = field->clearButtonRectForBounds(field->bounds());
  // A 19-point square, centred vertically at (30 − 19) / 2 = 5.5, that ends at 175 + 19 = 194, six
  // points inside the right edge.
  EXPECT_EQ(button, (Rect{175, 5.5, 19, 19}));
  EXPECT_EQ(field->textRectForBounds(field->bounds()).maxX(), button.origin.x);

  field->setRightView(std::make_shared<platform::View>(Rect{0, 0, 30, 16}));
  field->setRightViewMode(TextFieldViewMode::Always);
  // With a right view at 170, the button moves so that it ends at that view's left edge.
  EXPECT_EQ(field->clearButtonRectForBounds(field->bounds()).maxX(), 170);
}

TEST(TextFieldSideViewTest, TappingTheClearButtonAsksThenEmptiesAndBeginsEditing) {
  // Runs once with the clear allowed and once with it refused.
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    const auto field = fieldWith("abc");
    ChangeCounter changes(*field);
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->answered = {Operation::ShouldClear};
    delegate->answer = allowed;
    field->setDelegate(delegate);
    field->setClearButtonMode(TextFieldViewMode::Always);
    const Rect button = field->clearButtonRectForBounds(field->bounds());
    // A tap is a touch that begins and ends at the button's centre.
    field->touchesBegan({platform::TouchPhase::Began, {button.midX(), button.midY()}});
    field->touchesEnded({platform::TouchPhase::Ended, {button.midX(), button.midY()}});
    EXPECT_EQ(field->text(), allowed ? "" : "abc");
    // An allowed clear posts one change and a refused one posts none; editing begins in both
    // cases.
    EXPECT_EQ(*changes.count, allowed ? 1 : 0);
    EXPECT_TRUE(field->isEditing());
    field->resignFirstResponder();
  }
}

TEST(TextFieldTextTest, TheFieldsFontAndColourCoverItsTextAndItsUsersEdits) {
  const auto field = fieldWith("");
  // The defaults are a 17-point system font and black text.
  EXPECT_EQ(field->font(), Font::systemFontOfSize(17));
  EXPECT_EQ(field->textColor(), Color::black());
  const Font font = Font::boldSystemFontOfSize(12);
  const Color red = Color::rgba(1, 0, 0);
  field->setFont(font);
  field->setTextColor(red);
  field->setText("abc");
  // Plain text gets the field's font and colour over its whole length.
  const AttributedString expected("abc", {{AttributeName::Font, font}, {AttributeName::ForegroundColor, red}});
  EXPECT_EQ(field->attributedText(), expected);

  AttributedString marked("xyz");
  marked.addAttribute(AttributeName::BackgroundColor, red, {1, 1});
  // Attributed text is kept as given, with no font added, and the caret goes to its end.
  field->setAttributedText(marked);
  EXPECT_EQ(field->text(), "xyz");
  EXPECT_EQ(selectionOf(*field), (Range{3, 0}));
  field->setTextColor(Color::white());
  // `setTextColor` lays the colour over the whole text and keeps the background mark.
  marked.addAttribute(AttributeName::ForegroundColor, Color::white(), {0, 3});
  EXPECT_EQ(field->attributedText(), marked);

  // After a user edit, the attributed text becomes the whole string in the field's font and colour
  // only, and the background mark is gone.
  field->insertText("!");
  EXPECT_EQ(field->attributedText(),
            AttributedString("xyz!", {{AttributeName::Font, font}, {AttributeName::ForegroundColor, Color::white()}}));
}

TEST(TextFieldTextTest, ThePlainAndTheAttributedPlaceholderAreOne) {
  const auto field = fieldWith("");
  EXPECT_EQ(field->placeholder(), std::nullopt);
  // Setting either form sets the other as well, and `nullopt` clears both.
  field->setPlaceholder("Search");
  ASSERT_TRUE(field->attributedPlaceholder());
  EXPECT_EQ(field->attributedPlaceholder()->string(), "Search");
  field->setAttributedPlaceholder(AttributedString("Name"));
  EXPECT_EQ(field->placeholder(), "Name");
  field->setPlaceholder(std::nullopt);
  EXPECT_EQ(field->attributedPlaceholder(), std::nullopt);
}

// Renders the field over white and keeps the picture.
platform::CairoSurface drawOnWhite(TextField& field, const std::string& name) {
  // Sets the field's own background, so drawing also changes the field.
  field.setBackgroundColor(Color::white());
  auto shot = platform::ViewRenderer::snapshot(field, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "text-field-" + name));
  return shot;
}

// Whether any pixel in the columns [fromX, toX) matches.
bool anyPixelInColumns(cairo_surface_t* shot, int fromX, int toX, const std::function<bool(uint32_t)>& matches) {
  // Scans every row of the image within the given columns and stops at the first match.
  for (int y = 0; y < cairo_image_surface_get_height(shot); ++y) {
    for (int x = fromX; x < toX; ++x) {
      if (matches(testing_support::rgbAt(shot, x, y))) return true;
    }
  }
  return false;
}

// The red channel is more than 80 above the green one: red ink, even anti-aliased, but never grey
// or blue.
bool isReddish(uint32_t rgb) { return ((rgb >> 16) & 0xFF) > ((rgb >> 8) & 0xFF) + 80; }
// All three channels are equal and below 0xF0: grey ink, which leaves out the white background and
// near-white edges.
bool isGreyInk(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r == g && g == b && r < 0xF0;
}

TEST(TextFieldDrawingTest, DrawsTheBorderTheTextBesideTheLeftViewAndTheClearButton) {
  // A 200 × 40 field with a line border, red 20-point text, a 30 × 20 blue left view and a clear
  // button.
  auto field = std::make_shared<TextField>(Rect{0, 0, 200, 40});
  field->setBorderStyle(platform::TextBorderStyle::Line);
  field->setFont(Font::systemFontOfSize(20));
  field->setTextColor(Color::rgba(1, 0, 0));
  auto left = std::make_shared<platform::View>(Rect{0, 0, 30, 20});
  left->setBackgroundColor(Color::rgba(0, 0, 1));
  field->setLeftView(left);
  field->setLeftViewMode(TextFieldViewMode::Always);
  field->setClearButtonMode(TextFieldViewMode::Always);
  field->setText("HHHH");
  const auto shot = drawOnWhite(*field, "line-left-view-clear");

  // A point on the top edge of the line border, at x 100.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 100, 0), 0x000000u) << "the line border";
  // The left view is centred, so it spans y 10 to 30 and x 0 to 30.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 10, 20), 0x0000FFu) << "the left view";
  EXPECT_TRUE(anyPixelInColumns(shot.get(), 30, 100, isReddish)) << "the text";
  EXPECT_FALSE(anyPixelInColumns(shot.get(), 0, 30, isReddish)) << "no text under the left view";
  const Rect button = field->clearButtonRectForBounds(field->bounds());
  // A pixel three points in from the button's left edge, at its middle height.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), static_cast<int>(button.origin.x) + 3, static_cast<int>(button.midY())),
            0xB3B3B3u)
      << "the clear button's disc";
}

// The rounded-rectangle style paints white inside a light grey line with its corners cut, the radius
// held to half the height of a field too low for the usual one.
TEST(TextFieldDrawingTest, TheRoundedBorderCutsItsCornersAndFitsALowField) {
  struct Case {
    const char* name;
    double height;
  };
  // Each shot is 100 wide; at height 6 the radius is held to 3.
  for (const auto& c : {Case{"rounded", 30}, Case{"rounded-low", 6}}) {
    TextField field(Rect{0, 0, 100, c.height});
    field.setBorderStyle(platform::TextBorderStyle::RoundedRect);
    const auto shot = platform::ViewRenderer::snapshot(field, 1.0);
    EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", std::string("text-field-") + c.name));
    const int middle = static_cast<int>(c.height / 2);
    // `pixelAt` keeps alpha in the top byte: the corner is nearly transparent, the top line opaque
    // light grey, the inside opaque white and the right edge mostly opaque.
    EXPECT_LT(testing_support::pixelAt(shot.get(), 0, 0) >> 24, 0x40u) << c.name << ": the corner is cut";
    EXPECT_EQ(testing_support::pixelAt(shot.get(), 50, 0), 0xFFCCCCCCu) << c.name << ": the top line";
    EXPECT_EQ(testing_support::pixelAt(shot.get(), 50, middle), 0xFFFFFFFFu) << c.name << ": white inside";
    EXPECT_GT(testing_support::pixelAt(shot.get(), 99, middle) >> 24, 0xC0u) << c.name << ": the right side";
  }
}

TEST(TextFieldDrawingTest, AnEmptyFieldShowsItsPlaceholderInLightGrey) {
  auto field = std::make_shared<TextField>(Rect{0, 0, 200, 40});
  field->setFont(Font::systemFontOfSize(20));
  field->setTextColor(Color::rgba(1, 0, 0));
  field->setPlaceholder("HHHH");
  const auto shot = drawOnWhite(*field, "placeholder");
  // Grey placeholder ink shows in the left half, and there is no red, since the text colour does
  // not apply to the placeholder.
  EXPECT_TRUE(anyPixelInColumns(shot.get(), 0, 100, isGreyInk));
  EXPECT_FALSE(anyPixelInColumns(shot.get(), 0, 200, isReddish));

  field->setText("H");
  const auto typed = drawOnWhite(*field, "placeholder-hidden-by-text");
  // Any text hides the placeholder, and the red "H" has no pixels with equal channels.
  EXPECT_FALSE(anyPixelInColumns(typed.get(), 0, 200, isGreyInk));
}

// A subclass that draws its own placeholder: a filled rectangle from (0, 0), which is the placeholder
// rectangle's corner as the placeholder is drawn in its own space, as the platform's placeholder label is.
struct BoxPlaceholderField : TextField {
  using TextField::TextField;
  // The rectangle arrives with its origin at zero, so the context has already been moved to the
  // placeholder rectangle's corner.
  void drawPlaceholderInRect(cairo_t* context, const Rect& rect) const override {
    EXPECT_EQ(rect, (Rect{0, 0, 20, 20}));
    cairo_set_source_rgb(context, 0, 1, 0);
    cairo_rectangle(context, 0, 0, rect.size.width, rect.size.height);
    cairo_fill(context);
  }
  // Places the placeholder at (10, 10) with a size of 20 × 20.
  Rect placeholderRectForBounds(const Rect&) const override { return {10, 10, 20, 20}; }
};

TEST(TextFieldDrawingTest, ASubclassDrawsItsOwnPlaceholderInThePlaceholderRectanglesSpace) {
  auto field = std::make_shared<BoxPlaceholderField>(Rect{0, 0, 100, 40});
  field->setPlaceholder("anything");
  const auto shot = drawOnWhite(*field, "subclass-placeholder");
  // The fill covers field points 10 to 30: (15, 15) and (25, 25) fall inside it, while (5, 5) and
  // (35, 15) show the white background.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 15, 15), 0x00FF00u);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 25, 25), 0x00FF00u);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 5, 5), 0xFFFFFFu);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 35, 15), 0xFFFFFFu);
}

}  // namespace
