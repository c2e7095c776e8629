/*
 * Tests TQTextFieldStyle's two style setters on a platform::TextField, how far they get before a
 * bad hex colour raises, the selection read and written as a character range, and that
 * TQView::copy of a field gives a field. Both setters share one signature, so kSetters runs each
 * check on the bold and on the regular font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/SystemException.h"
#include "uikit/TQColor.h"
#include "uikit/TQTextFieldStyle.h"
#include "uikit/TQView.h"

namespace gamehost {

namespace {

using platform::Color;
using platform::Font;
using platform::Range;
using platform::TextAlignment;
using platform::TextField;

using Setter = void (*)(TextField&, double, const std::optional<std::string>&, TextAlignment);

// font is what the setter should leave on the field at size 15.
struct SetterCase {
  const char* name;
  Setter set;
  Font font;
};

// Both setters are taken by address through the shared Setter type.
const std::vector<SetterCase> kSetters = {
    {"bold", &TQTextFieldStyle::quicklySetBoldFontPoint, Font::boldSystemFontOfSize(15)},
    {"regular", &TQTextFieldStyle::quicklySetFontPoint, Font::systemFontOfSize(15)},
};

TEST(TQTextFieldStyleTest, StyleSettersClearTheBackgroundAndSetFontColourAndAlignment) {
  for (const auto& setter : kSetters) {
    SCOPED_TRACE(setter.name);
    TextField field;
    field.setBackgroundColor(Color::white());
    field.setText("abc");
    setter.set(field, 15, "FF8000", TextAlignment::Right);
    EXPECT_EQ(field.backgroundColor(), Color::clear());
    EXPECT_EQ(field.font(), setter.font);
    EXPECT_EQ(field.textColor(), TQColor::colorWithHex("FF8000"));
    EXPECT_EQ(field.textAlignment(), TextAlignment::Right);
    // The font also reaches the text already in the field, checked on its first character.
    EXPECT_EQ(field.attributedText().attributesAtIndex(0).at(platform::AttributeName::Font),
              platform::AttributeValue(setter.font));
  }
}

TEST(TQTextFieldStyleTest, AMalformedColourRaisesAfterTheBackgroundAndTheFont) {
  for (const auto& setter : kSetters) {
    for (const std::optional<std::string>& hex :
         {std::optional<std::string>(), std::optional<std::string>("12345"), std::optional<std::string>("1234567")}) {
      SCOPED_TRACE(std::string(setter.name) + " " + hex.value_or("none"));
      TextField field;
      field.setBackgroundColor(Color::white());
      field.setTextColor(Color::rgba(0, 0, 1));
      field.setTextAlignment(TextAlignment::Center);
      try {
        setter.set(field, 15, hex, TextAlignment::Right);
        ADD_FAILURE() << "no exception";
      } catch (const platform::SystemException& error) {
        EXPECT_EQ(error.name(), "Error Color");
      }
      // Background and font are written before the colour is parsed, colour and alignment after
      // it, so those two keep their preset blue and centre.
      EXPECT_EQ(field.backgroundColor(), Color::clear());
      EXPECT_EQ(field.font(), setter.font);
      EXPECT_EQ(field.textColor(), Color::rgba(0, 0, 1));
      EXPECT_EQ(field.textAlignment(), TextAlignment::Center);
    }
  }
}

TEST(TQTextFieldStyleTest, TheSelectionReadsAndSetsAsACharacterRange) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<Range> set;  // none: the caret as setting the text left it
    Range read;
    std::string afterTyping;
  };
  // The emoji is two UTF-16 units, so {1, 2} covers it exactly and X replaces it whole; a range or
  // location past the end is ignored, leaving the caret after the text at {3, 0}.
  const std::vector<Case> cases = {
      {"a caret after the third character", "abc", std::nullopt, {3, 0}, "abcX"},
      {"the second and third characters", "abcdef", Range{1, 2}, {1, 2}, "aXdef"},
      {"a caret at the beginning", "abc", Range{0, 0}, {0, 0}, "Xabc"},
      {"an emoji counts two units",
       "a\xF0\x9F\x98\x80"
       "b",
       Range{1, 2},
       {1, 2},
       "aXb"},
      {"a range beyond the text is not taken", "abc", Range{2, 5}, {3, 0}, "abcX"},
      {"a location beyond the text is not taken", "abc", Range{7, 0}, {3, 0}, "abcX"},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    const auto field = std::make_shared<TextField>();
    field->setText(item.text);
    if (item.set) TQTextFieldStyle::setSelectedRange(*field, *item.set);
    EXPECT_EQ(TQTextFieldStyle::selectedRange(*field), item.read);
    // Typing replaces the selection or goes in at the caret, so the text afterwards shows where
    // the selection really was.
    field->insertText("X");
    EXPECT_EQ(field->text(), item.afterTyping);
  }
}

// Text fields have no copy of their own: the view copy makes one of the field's class.
TEST(TQTextFieldStyleTest, TheViewCopyOfAFieldIsAField) {
  TextField field(platform::Rect{10, 20, 200, 30});
  // The copy keeps the dynamic type TextField and the frame.
  const auto copy = TQView::copy(field);
  EXPECT_EQ(typeid(*copy), typeid(TextField));
  EXPECT_EQ(copy->frame(), field.frame());
}

}  // namespace

}  // namespace gamehost
