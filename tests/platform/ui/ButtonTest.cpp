/*
 * Tests a button's per-state values, the title label and image view it lays out from them, its
 * touch actions, and its drawing. A state without a title, image or colour of its own hands out
 * the Normal state's object. The label shows the title of the exact current state combination, or
 * else the Normal one. Layout sets the image and then the title side by side within the content
 * insets by the two alignments, each part moved by its own insets. Drawing is checked on pixels of
 * a snapshot at scale 1, with the pictures kept as artefacts.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::Button;
using platform::ButtonType;
using platform::Color;
using platform::ContentHorizontalAlignment;
using platform::ContentVerticalAlignment;
using platform::ControlEvents;
using platform::ControlState;
using platform::EdgeInsets;
using platform::Rect;
using platform::Size;
using platform::TouchPhase;
using testing_support::rgbAt;

namespace {

// Paints the whole image in one colour, at scale 1, so a pixel check can tell the parts apart by
// colour alone.
std::shared_ptr<platform::Image> filled(Size size, const Color& color) {
  return platform::Image::imageWithDrawing(size, 1.0, [&](cairo_t* context) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    cairo_paint(context);
  });
}

std::shared_ptr<Button> customButton(const Rect& frame) {
  auto button = Button::buttonWithType(ButtonType::Custom);
  button->setFrame(frame);
  return button;
}

// Comparing the shared pointers checks identity: a state that falls back must return the Normal
// state's very object, not an equal copy.
TEST(Button, AStateWithoutItsOwnValueHandsOutTheNormalStatesVeryObject) {
  auto button = customButton({0, 0, 100, 40});
  button->setTitle("Go", ControlState::Normal);
  const auto normal = button->titleForState(ControlState::Normal);
  EXPECT_EQ(button->titleForState(ControlState::Highlighted), normal);

  button->setTitle("Go", ControlState::Highlighted);
  const auto own = button->titleForState(ControlState::Highlighted);
  EXPECT_NE(own, normal) << "a value set equal is an object of its own";
  EXPECT_EQ(*own, *normal);

  button->setTitle(nullptr, ControlState::Highlighted);
  EXPECT_EQ(button->titleForState(ControlState::Highlighted), normal) << "clearing falls back again";

  button->setTitle(normal, ControlState::Selected);
  EXPECT_EQ(button->titleForState(ControlState::Selected), normal) << "an object given is kept as it is";

  const auto image = filled({4, 4}, Color::black());
  button->setImage(image, ControlState::Normal);
  button->setBackgroundImage(image, ControlState::Selected);
  // Disabled has no image, so it gets Normal's. Only Selected has a background image, so Normal
  // gets none rather than borrowing another state's.
  EXPECT_EQ(button->imageForState(ControlState::Disabled), image);
  EXPECT_EQ(button->backgroundImageForState(ControlState::Normal), nullptr);
  EXPECT_EQ(button->backgroundImageForState(ControlState::Selected), image);

  button->setTitleShadowColor(Color::black(), ControlState::Normal);
  // The Application state has no shadow colour of its own, so it must hand out Normal's object.
  EXPECT_EQ(button->titleShadowColorForState(ControlState::Application),
            button->titleShadowColorForState(ControlState::Normal));
}

TEST(Button, TitleColourAndFontStartAsTheTypeGivesThem) {
  const struct {
    ButtonType type;
    Color colour;
  } cases[] = {{ButtonType::Custom, Color::white()}, {ButtonType::System, Button::kSystemBlue}};
  for (const auto& item : cases) {
    const auto button = Button::buttonWithType(item.type);
    EXPECT_EQ(button->buttonType(), item.type);
    ASSERT_NE(button->titleColorForState(ControlState::Normal), nullptr);
    EXPECT_EQ(*button->titleColorForState(ControlState::Highlighted), item.colour);
    EXPECT_EQ(button->titleLabel()->textColor(), item.colour);
    EXPECT_EQ(button->titleLabel()->font(), platform::Font::systemFontOfSize(15));
  }
}

TEST(Button, ANewInstanceIsAButtonOfTheSameTypeWithItsParts) {
  for (const auto type : {ButtonType::Custom, ButtonType::System}) {
    // Calling newInstance on a button must give a button of the same type. Its title label must
    // already be a subview of the new button itself.
    const auto made = std::dynamic_pointer_cast<Button>(Button::buttonWithType(type)->newInstance());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->buttonType(), type);
    EXPECT_EQ(made->titleLabel()->superview(), made);
  }
  // On a plain control, newInstance gives a control, so the button's version is not the only one
  // that returns the right kind.
  EXPECT_NE(std::dynamic_pointer_cast<platform::Control>(platform::Control().newInstance()), nullptr);
}

TEST(Button, TheLabelShowsTheExactStatesTitleOrTheNormalOne) {
  auto button = customButton({0, 0, 100, 40});
  button->setTitle("normal", ControlState::Normal);
  button->setTitle("pressed", ControlState::Highlighted);
  button->setTitle("chosen", ControlState::Selected);
  button->setTitleColor(Color::black(), ControlState::Selected);
  EXPECT_EQ(button->titleLabel()->text(), "normal");

  // Highlighted alone has its own title. Highlighted plus Selected has none, so the label falls
  // back to Normal rather than to Selected.
  button->setHighlighted(true);
  EXPECT_EQ(button->titleLabel()->text(), "pressed");
  button->setSelected(true);
  EXPECT_EQ(button->titleLabel()->text(), "normal") << "highlighted and selected is a state of its own";
  // With the highlight dropped, Selected stands alone, and both its title and its black colour are
  // set.
  button->setHighlighted(false);
  EXPECT_EQ(button->titleLabel()->text(), "chosen");
  EXPECT_EQ(button->titleLabel()->textColor(), Color::black());

  // With the Normal title cleared and no flags set, there is no title left to show.
  button->setTitle(nullptr, ControlState::Normal);
  button->setSelected(false);
  EXPECT_TRUE(button->titleLabel()->isHidden()) << "no title, no label";
}

TEST(Button, ATapSendsTouchUpInsideAndShowsTheHighlightedTitleWhileDown) {
  auto window = std::make_shared<platform::Window>(Rect(0, 0, 320, 480));
  window->setHidden(false);
  auto button = customButton({10, 10, 100, 40});
  window->addSubview(button);
  button->setTitle("Go", ControlState::Normal);
  button->setTitle("Going", ControlState::Highlighted);
  std::vector<std::string> shown;
  auto target = std::make_shared<platform::Object>();
  // One action hears both events. TouchDown is sent while the button is highlighted, so the label
  // reads "Going". TouchUpInside comes after the highlight is dropped, giving "Go".
  button->addTarget(
      target,
      [&](platform::Object&, platform::Control& sender) {
        shown.push_back(*static_cast<Button&>(sender).titleLabel()->text());
      },
      ControlEvents::TouchDown | ControlEvents::TouchUpInside);

  // The touch lands on the title label, which passes it to the button.
  const auto onTitle = button->titleLabel()->convertPointToRoot({1, 1});
  // Touches go through the window in root coordinates. The label's own point (1, 1) converted to
  // the root lands on the label.
  window->sendTouch(TouchPhase::Began, onTitle);
  window->sendTouch(TouchPhase::Ended, onTitle);
  EXPECT_EQ(shown, (std::vector<std::string>{"Going", "Go"}));
}

TEST(Button, LaysTheImageLeftOfTheTitleByTheAlignmentsAndInsets) {
  auto button = customButton({0, 0, 200, 60});
  button->setImage(filled({30, 30}, Color::black()), ControlState::Normal);
  button->setTitle("Go", ControlState::Normal);
  // The expected frames are computed from the measured title size, so the cases hold whatever the
  // font's metrics are.
  const Size title = button->titleLabel()->font().sizeOfText("Go");
  const double tw = title.width;
  const double th = title.height;
  // The content is the 30-point image plus the title width, so centring it in 200 starts the image
  // at (200 - 30 - tw) / 2.
  const double centreX = (200 - 30 - tw) / 2;

  // Insets are top, left, bottom, right. Bottom-right content puts the image at x 200 - 30 - tw.
  // Its bottom inset of 4 lifts it from y 30 to 26, and the title's right inset of 6 moves it 6 to
  // the left. Filling keeps the image 30 wide but stretches it to the full 60 height, and the
  // title takes the remaining 170 by 60.
  const struct {
    const char* name;
    ContentHorizontalAlignment horizontal;
    ContentVerticalAlignment vertical;
    EdgeInsets content, image, title;
    Rect imageFrame, titleFrame;
  } cases[] = {
      {"centred",
       ContentHorizontalAlignment::Center,
       ContentVerticalAlignment::Center,
       {},
       {},
       {},
       {centreX, 15, 30, 30},
       {centreX + 30, (60 - th) / 2, tw, th}},
      {"top left within content insets",
       ContentHorizontalAlignment::Left,
       ContentVerticalAlignment::Top,
       {5, 10, 0, 0},
       {},
       {},
       {10, 5, 30, 30},
       {40, 5, tw, th}},
      {"bottom right, each part moved by its insets",
       ContentHorizontalAlignment::Right,
       ContentVerticalAlignment::Bottom,
       {},
       {0, 0, 4, 0},
       {0, 0, 0, 6},
       {200 - 30 - tw, 26, 30, 30},
       {194 - tw, 60 - th, tw, th}},
      {"filling",
       ContentHorizontalAlignment::Fill,
       ContentVerticalAlignment::Fill,
       {},
       {},
       {},
       {0, 0, 30, 60},
       {30, 0, 170, 60}},
      {"centred, insets move a part by half their difference",
       ContentHorizontalAlignment::Center,
       ContentVerticalAlignment::Center,
       {},
       {-20, 0, 0, -tw},
       {10, -30, 0, 0},
       {(200 - 30) / 2.0, 5, 30, 30},
       {(200 - tw) / 2, (60 - th) / 2 + 5, tw, th}},
  };
  // The cases run on one button in turn, so each sets all five values rather than relying on the
  // one before. In the last case, a centred part moves by half of (leading minus trailing) inset.
  // The image's top of -20 lifts it 10, from y 15 to 5. Its right of -tw shifts it tw/2 right, to
  // (200 - 30) / 2. The title's top of 10 and left of -30 move it 5 down and 15 left, to (200 -
  // tw) / 2.
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    button->setContentHorizontalAlignment(item.horizontal);
    button->setContentVerticalAlignment(item.vertical);
    button->setContentEdgeInsets(item.content);
    button->setImageEdgeInsets(item.image);
    button->setTitleEdgeInsets(item.title);
    EXPECT_EQ(button->imageView()->frame(), item.imageFrame);
    EXPECT_EQ(button->titleLabel()->frame(), item.titleFrame);
  }
}

TEST(Button, ATitleTooLongForTheButtonIsCutToTheRoomLeft) {
  auto button = customButton({0, 0, 60, 40});
  button->setImage(filled({20, 20}, Color::black()), ControlState::Normal);
  button->setTitle("A title much wider than the button", ControlState::Normal);
  // The image and title are wider than the 60-point button, and the test expects the image to stay
  // at the left edge. The title starts after the 20-point image and is cut to the 40 points left.
  EXPECT_EQ(button->imageView()->frame().origin.x, 0);
  EXPECT_EQ(button->titleLabel()->frame().origin.x, 20);
  EXPECT_EQ(button->titleLabel()->frame().size.width, 40);
}

TEST(Button, DrawsTheStatesBackgroundOverItsBoundsThenImageAndTitle) {
  auto button = customButton({0, 0, 120, 40});
  // Four distinct colours, so the RGB of any pixel tells which part drew it.
  const Color blue = Color::rgba(0, 0, 1);
  const Color green = Color::rgba(0, 1, 0);
  const Color red = Color::rgba(1, 0, 0);
  const Color yellow = Color::rgba(1, 1, 0);
  button->setBackgroundImage(filled({4, 4}, blue), ControlState::Normal);
  button->setBackgroundImage(filled({4, 4}, green), ControlState::Highlighted);
  button->setImage(filled({16, 16}, red), ControlState::Normal);
  button->setTitle("OK", ControlState::Normal);
  button->setTitleColor(yellow, ControlState::Normal);
  button->titleLabel()->setFont(platform::Font::boldSystemFontOfSize(24));
  // A frame set straight on the button shows at the next drawing.
  button->setFrame({0, 0, 120, 50});

  // At scale 1, pixel coordinates equal points, so frames can index the snapshot directly.
  auto shot = platform::ViewRenderer::snapshot(*button, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "button"));
  // rgbAt packs a pixel as 0xRRGGBB. Blue at both corners of 120 by 50 shows the 4 by 4 background
  // stretched over the whole bounds.
  EXPECT_EQ(rgbAt(shot.get(), 0, 0), 0x0000FFu) << "the background reaches the corners";
  EXPECT_EQ(rgbAt(shot.get(), 119, 49), 0x0000FFu);
  const Rect image = button->imageView()->frame();
  // The image is 16 high in a height of 50, so (50 - 16) / 2 = 17.
  EXPECT_EQ(image.origin.y, 17) << "centred in the new height";
  EXPECT_EQ(rgbAt(shot.get(), static_cast<int>(image.midX()), static_cast<int>(image.midY())), 0xFF0000u);

  const Rect title = button->titleLabel()->frame();
  // Pixels are counted over the whole title frame rather than checked at one point, because where
  // glyphs fall depends on the font. More than 10 yellow pixels only shows that the title colour
  // is used.
  int yellowPixels = 0;
  for (int y = static_cast<int>(title.minY()); y < static_cast<int>(title.maxY()); ++y) {
    for (int x = static_cast<int>(title.minX()); x < static_cast<int>(title.maxX()); ++x) {
      if (rgbAt(shot.get(), x, y) == 0xFFFF00u) ++yellowPixels;
    }
  }
  EXPECT_GT(yellowPixels, 10) << "the title is drawn in its colour";

  // Highlighted has its own green background but no image, so the red Normal image must still
  // appear at the same place.
  button->setHighlighted(true);
  shot = platform::ViewRenderer::snapshot(*button, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "button-highlighted"));
  EXPECT_EQ(rgbAt(shot.get(), 0, 0), 0x00FF00u);
  EXPECT_EQ(rgbAt(shot.get(), static_cast<int>(image.midX()), static_cast<int>(image.midY())), 0xFF0000u)
      << "the normal image stands in for the highlighted one";
}

}  // namespace
