/*
 * Tests the TQButton helpers that copy a platform Button and that style one in a single call.
 * filled paints a whole image in one colour, and buttonOf makes a button of a given type with a
 * frame. The copy tests set per-state content and properties on an original and compare the copy.
 * The style tests check fonts, title colours read from six-digit hex text, alignment codes and
 * title text. The image tests swap in a temporary main bundle so that images by name load from
 * pictures written there, and the last tests check the edge insets that put the image above the
 * title, by value and in a rendered snapshot.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "tests/support/TempDir.h"
#include "uikit/TQButton.h"
#include "uikit/TQColor.h"

namespace gamehost {
namespace {

using platform::Button;
using platform::ButtonType;
using platform::Color;
using platform::ContentHorizontalAlignment;
using platform::ContentVerticalAlignment;
using platform::ControlState;
using platform::EdgeInsets;
using platform::Font;
using platform::Image;
using platform::Rect;
using platform::Size;

const Color kRed = Color::rgba(1, 0, 0);
const Color kGreen = Color::rgba(0, 1, 0);

std::shared_ptr<Image> filled(Size size, const Color& color) {
  return Image::imageWithDrawing(size, 1.0, [&](cairo_t* context) {
    // cairo_paint covers the whole surface with the source, so every pixel of the image gets the
    // one colour.
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    cairo_paint(context);
  });
}

std::shared_ptr<Button> buttonOf(ButtonType type, const Rect& frame) {
  auto button = Button::buttonWithType(type);
  button->setFrame(frame);
  return button;
}

TEST(TQButtonCopy, AStateThatFellBackFallsBackInTheCopyAndAnEqualValueOfItsOwnStays) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  button->setTitle("Go", ControlState::Normal);
  button->setTitle("Go", ControlState::Selected);  // equal, but an object of its own
  // Kept as a handle, so the copy can be shown to keep a selected title of its own rather than
  // falling back to normal.
  const auto selected = button->titleForState(ControlState::Selected);

  const auto copy = TQButton::copy(*button);
  // Titles are compared by handle, so the copy shares the original's title objects.
  EXPECT_EQ(copy->titleForState(ControlState::Normal), button->titleForState(ControlState::Normal));
  EXPECT_EQ(copy->titleForState(ControlState::Selected), selected);

  // Changing the copy's normal title shows which states it stored. Highlighted was never set and
  // follows normal, while selected keeps its own "Go".
  copy->setTitle("Stop", ControlState::Normal);
  EXPECT_EQ(*copy->titleForState(ControlState::Highlighted), "Stop") << "the highlighted title follows the normal";
  EXPECT_EQ(*copy->titleForState(ControlState::Selected), "Go");
  copy->setHighlighted(true);
  // Once the copy is highlighted, its label shows the fallen-back title, so the fallback reaches
  // the display.
  EXPECT_EQ(copy->titleLabel()->text(), "Stop");
}

TEST(TQButtonCopy, CopiesEveryPieceOfContentOfEveryState) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  const auto picture = filled({8, 8}, kRed);
  const auto other = filled({8, 8}, kGreen);
  button->setImage(picture, ControlState::Normal);
  button->setImage(other, ControlState::Disabled);
  button->setBackgroundImage(other, ControlState::Highlighted);
  // Application and Reserved states are set too, so the copy must carry every state and not only
  // the common ones.
  button->setTitleColor(kRed, ControlState::Application);
  button->setTitleShadowColor(kGreen, ControlState::Reserved);
  button->setTitleShadowColor(kRed, ControlState::Normal);

  const auto copy = TQButton::copy(*button);
  EXPECT_EQ(copy->imageForState(ControlState::Normal), picture);
  EXPECT_EQ(copy->imageForState(ControlState::Disabled), other);
  EXPECT_EQ(copy->backgroundImageForState(ControlState::Highlighted), other);
  // The normal background was never set, so the copy must not gain one.
  EXPECT_EQ(copy->backgroundImageForState(ControlState::Normal), nullptr);
  EXPECT_EQ(copy->titleColorForState(ControlState::Application), button->titleColorForState(ControlState::Application));
  // The normal title colour was never set on the original, yet the copy reads white for it.
  EXPECT_EQ(*copy->titleColorForState(ControlState::Normal), Color::white());
  EXPECT_EQ(*copy->titleShadowColorForState(ControlState::Reserved), kGreen);
  // Selected has no shadow colour of its own and falls back to the normal one, kRed, not to
  // Reserved's kGreen.
  EXPECT_EQ(*copy->titleShadowColorForState(ControlState::Selected), kRed);
}

TEST(TQButtonCopy, CopiesTheListedPropertiesOnly) {
  // Every property is moved off its default, so each check below can tell a copied value from a
  // fresh one.
  auto button = buttonOf(ButtonType::System, {10, 20, 120, 44});
  button->setHidden(true);
  button->setEnabled(false);
  button->setSelected(true);
  button->setHighlighted(true);
  button->titleLabel()->setFont(Font::boldSystemFontOfSize(21));
  button->setContentVerticalAlignment(ContentVerticalAlignment::Bottom);
  button->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
  button->setTitleEdgeInsets({1, 2, 3, 4});
  button->setImageEdgeInsets({5, 6, 7, 8});
  button->setContentEdgeInsets({9, 9, 9, 9});
  // sent is captured by reference, so it would count any action the copy fired to this target.
  int sent = 0;
  auto target = std::make_shared<platform::Object>();
  button->addTarget(
      target, [&](platform::Object&, platform::Control&) { ++sent; }, platform::ControlEvents::AllEvents);

  const auto copy = TQButton::copy(*button);
  EXPECT_EQ(copy->buttonType(), ButtonType::System);
  EXPECT_EQ(copy->frame(), Rect(10, 20, 120, 44));
  EXPECT_TRUE(copy->isHidden());
  EXPECT_FALSE(copy->isEnabled());
  EXPECT_EQ(copy->titleLabel()->font(), Font::boldSystemFontOfSize(21));
  EXPECT_EQ(copy->contentVerticalAlignment(), ContentVerticalAlignment::Bottom);
  EXPECT_EQ(copy->contentHorizontalAlignment(), ContentHorizontalAlignment::Right);
  EXPECT_EQ(copy->titleEdgeInsets(), (EdgeInsets{1, 2, 3, 4}));
  EXPECT_EQ(copy->imageEdgeInsets(), (EdgeInsets{5, 6, 7, 8}));
  // Content insets are not carried over and come back empty, unlike the title and image insets.
  EXPECT_EQ(copy->contentEdgeInsets(), EdgeInsets{});
  // Selected and highlighted come back false even though both were set on the original.
  EXPECT_FALSE(copy->isSelected());
  EXPECT_FALSE(copy->isHighlighted());
  copy->sendActionsForControlEvents(platform::ControlEvents::AllEvents);
  // No action ran, so the copy took none of the original's targets.
  EXPECT_EQ(sent, 0);
}

TEST(TQButtonStyle, SetsTheRegularFontTheColourAndTheAlignment) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  // The arguments are font size, six-digit hex colour, an alignment code and an optional title;
  // code 1 maps to centre.
  TQButton::quicklySetFontPoint(*button, 14, "ff0000", 1);
  EXPECT_EQ(button->titleLabel()->font(), Font::systemFontOfSize(14));
  EXPECT_EQ(*button->titleColorForState(ControlState::Normal), kRed);
  EXPECT_EQ(button->contentHorizontalAlignment(), ContentHorizontalAlignment::Center);
  // With no title argument, the title stays unset.
  EXPECT_EQ(button->titleForState(ControlState::Normal), nullptr);

  TQButton::quicklySetFontPoint(*button, 12, "00ff00", 0, "Go");
  EXPECT_EQ(*button->titleForState(ControlState::Normal), "Go");
  EXPECT_EQ(*button->titleColorForState(ControlState::Normal), kGreen);
}

TEST(TQButtonStyle, SkipsAColourTextThatIsNoneOrNotSixLong) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  // Kept as a handle, so later checks show that the colour object is left untouched.
  const auto before = button->titleColorForState(ControlState::Normal);

  // "#ff0000" is seven long, so the colour is skipped while the font and the alignment, code 2 for
  // right, still apply.
  TQButton::quicklySetBoldFontPoint(*button, 16, "#ff0000", 2);
  EXPECT_EQ(button->titleLabel()->font(), Font::boldSystemFontOfSize(16));
  EXPECT_EQ(button->contentHorizontalAlignment(), ContentHorizontalAlignment::Right);
  EXPECT_EQ(button->titleColorForState(ControlState::Normal), before) << "the very colour it had";

  // An overload without colour text: 18 is the size, 0 the alignment, and "Go" the title.
  TQButton::quicklySetBoldFontPoint(*button, 18, 0, "Go");
  EXPECT_EQ(button->titleLabel()->font(), Font::boldSystemFontOfSize(18));
  EXPECT_EQ(button->contentHorizontalAlignment(), ContentHorizontalAlignment::Left);
  EXPECT_EQ(*button->titleForState(ControlState::Normal), "Go");
  EXPECT_EQ(button->titleColorForState(ControlState::Normal), before);

  // This overload also takes no colour; nullopt clears the "Go" set just above.
  TQButton::quicklySetFontPoint(*button, 13, 1, std::nullopt);
  EXPECT_EQ(button->titleLabel()->font(), Font::systemFontOfSize(13));
  EXPECT_EQ(button->titleForState(ControlState::Normal), nullptr) << "no title clears it";
  EXPECT_EQ(button->titleColorForState(ControlState::Normal), before);
}

TEST(TQButtonStyle, TextAlignmentsBecomeContentAlignments) {
  // Codes 0 to 2 map to left, centre and right; any other value, higher or negative, becomes fill.
  const std::pair<long, ContentHorizontalAlignment> cases[] = {
      {0, ContentHorizontalAlignment::Left},  {1, ContentHorizontalAlignment::Center},
      {2, ContentHorizontalAlignment::Right}, {3, ContentHorizontalAlignment::Fill},
      {4, ContentHorizontalAlignment::Fill},  {-1, ContentHorizontalAlignment::Fill},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(TQButton::contentAlignmentFor(given), expected) << given;
  }
}

TEST(TQButtonStyle, SetsTitleColoursForNormalHighlightedAndSelected) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  // The arguments are the normal, highlighted and selected colour texts. nullopt leaves
  // highlighted unset, so it falls back to normal below.
  TQButton::quicklySetNormalTextColorHex(*button, "ff0000", std::nullopt, "00ff00");
  EXPECT_EQ(*button->titleColorForState(ControlState::Normal), kRed);
  EXPECT_EQ(button->titleColorForState(ControlState::Highlighted), button->titleColorForState(ControlState::Normal));
  EXPECT_EQ(*button->titleColorForState(ControlState::Selected), kGreen);

  // Lengths count UTF-16 units: "éé00ff" is six long (and reads as 0000ff).
  TQButton::quicklySetNormalTextColorHex(*button, "12345", "éé00ff", "0000ff0");
  // "12345" and "0000ff0" are not six long, so normal and selected keep their earlier colours;
  // only the highlighted text is used.
  EXPECT_EQ(*button->titleColorForState(ControlState::Normal), kRed);
  EXPECT_EQ(*button->titleColorForState(ControlState::Highlighted), Color::rgba(0, 0, 1));
  EXPECT_EQ(*button->titleColorForState(ControlState::Selected), kGreen);
}

// A bundle of the test's own as the main bundle, put back after.
class TQButtonImages : public testing::Test {
 protected:
  // The current main bundle path is saved before the bundle is pointed at the temporary directory,
  // so the destructor can put it back.
  TQButtonImages() : oldBundle_(platform::Bundle::main()->bundlePath()) {
    platform::Bundle::setMainPath(bundle_.path());
  }
  // The fixture is destroyed after every test, so the bundle is restored even when a test fails
  // part way.
  ~TQButtonImages() override { platform::Bundle::setMainPath(oldBundle_); }

  void writePicture(const std::string& name, Size size, const Color& color) {
    // An ASSERT inside a void helper ends only this helper on failure, not the test that called
    // it.
    ASSERT_EQ(cairo_surface_write_to_png(filled(size, color)->bitmap(), (bundle_ / (name + ".png")).c_str()),
              CAIRO_STATUS_SUCCESS);
  }

  testing_support::TempDir bundle_;

 private:
  std::filesystem::path oldBundle_;
};

TEST_F(TQButtonImages, BackgroundsStretchAboutTheirMiddleAndANameOfNoImageClears) {
  writePicture("wide", {20, 10}, kRed);
  writePicture("square", {8, 8}, kGreen);
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  button->setBackgroundImage(filled({2, 2}, kGreen), ControlState::Selected);

  // The arguments are the normal, highlighted and selected names. "missing" has no picture in the
  // bundle, so the selected background is cleared.
  TQButton::quicklySetNormalBackgroundImageNamed(*button, "wide", "square", "missing");
  ASSERT_NE(button->backgroundImageForState(ControlState::Normal), nullptr);
  // The cap insets are half the picture each way: 20 by 10 gives 5 at top and bottom and 10 at
  // left and right.
  EXPECT_EQ(button->backgroundImageForState(ControlState::Normal)->capInsets(), (EdgeInsets{5, 10, 5, 10}));
  EXPECT_EQ(button->backgroundImageForState(ControlState::Highlighted)->capInsets(), (EdgeInsets{4, 4, 4, 4}));
  EXPECT_EQ(button->backgroundImageForState(ControlState::Selected),
            button->backgroundImageForState(ControlState::Normal))
      << "the selected background was cleared and falls back";

  // Rendered at scale 1, so snapshot pixels match points: (50, 20) is the centre and (99, 39) the
  // far corner of the 100 by 40 button.
  const auto shot = platform::ViewRenderer::snapshot(*button, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "tqbutton-background"));
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 50, 20), 0xFF0000u);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 99, 39), 0xFF0000u);
}

TEST_F(TQButtonImages, ImagesByNameAreNotStretched) {
  writePicture("icon", {12, 12}, kRed);
  writePicture("icon_pressed", {12, 12}, kGreen);
  auto button = buttonOf(ButtonType::Custom, {0, 0, 100, 40});
  // nullopt for the selected image leaves it unset, so selected falls back to normal.
  TQButton::quicklySetNormalImageNamed(*button, "icon", "icon_pressed", std::nullopt);
  // The same handle that imageNamed returns for that name.
  EXPECT_EQ(button->imageForState(ControlState::Normal), Image::imageNamed("icon"));
  // Unlike backgrounds set by name, images set by name keep zero cap insets.
  EXPECT_EQ(button->imageForState(ControlState::Normal)->capInsets(), EdgeInsets{});
  EXPECT_EQ(button->imageForState(ControlState::Highlighted), Image::imageNamed("icon_pressed"));
  EXPECT_EQ(button->imageForState(ControlState::Selected), button->imageForState(ControlState::Normal));
}

TEST(TQButtonTopImageBottomTitle, PutsTheImageAtTopYAndTheTitlePaddingBelowIt) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 120, 60});
  button->setBackgroundImage(filled({2, 2}, Color::rgba(0, 0, 1)), ControlState::Normal);
  button->setImage(filled({30, 30}, kRed), ControlState::Normal);
  button->setTitle("Title", ControlState::Normal);
  const Size title = button->titleLabel()->font().sizeOfText("Title");

  TQButton::quicklyTopImageBottomTitleType(*button, 7, 4, 5);
  // Centred, the 30-high image would sit at y 15 in the 60-high button. Moving it to y 5 takes a
  // top inset of 2 × (5 − 15) = −20, and the right inset of −title.width moves it clear of the
  // title.
  EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{-20, 0, 0, -title.width}));
  // The title's left inset of −30 is the image's width. Its top inset is twice the distance from
  // its centred y to 39.
  EXPECT_EQ(button->titleEdgeInsets(), (EdgeInsets{2 * (39 - (60 - title.height) / 2), -30, 0, 0}));

  const auto shot = platform::ViewRenderer::snapshot(*button, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "tqbutton-top-image-bottom-title"));
  // The image is centred across, (120 − 30) / 2 = 45, and sits at y 5. The title sits at 5 + 30 +
  // 4 = 39.
  EXPECT_EQ(button->imageView()->frame(), Rect(45, 5, 30, 30));
  EXPECT_EQ(button->titleLabel()->frame(), Rect((120 - title.width) / 2, 39, title.width, title.height));
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 60, 5), 0xFF0000u) << "the image's top row";
  // The row just above the image shows the blue background.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 60, 4), 0x0000FFu);
}

TEST(TQButtonTopImageBottomTitle, MeasuresAMissingTitleOrImageAsNothing) {
  auto button = buttonOf(ButtonType::Custom, {0, 0, 120, 60});
  TQButton::quicklyTopImageBottomTitleType(*button, 0, 4, 5);
  // With no image, its height counts as 0 and its centred y is 30, so moving to y 5 takes 2 × (5 −
  // 30) = −50. With no title, the title moves from 30 to 5 + 0 + 4 = 9, which takes 2 × (9 − 30) =
  // −42.
  EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{-50, 0, 0, 0}));
  EXPECT_EQ(button->titleEdgeInsets(), (EdgeInsets{-42, 0, 0, 0}));
}

}  // namespace
}  // namespace gamehost
