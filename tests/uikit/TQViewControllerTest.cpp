/*
 * Tests the TQViewController builders that put a custom button on a controller's navigation item,
 * and the window transition helper. The BarItems fixture sets the main screen to 320 by 568 at
 * scale 1 and points the main bundle at a temporary folder holding two pictures; its destructor
 * restores the bundle path, the screen mode and the system version, which some tests change. The
 * logging helper makes actions that record their name, target and sender, so a test can check
 * where a tap ends up. Each test gets a new controller and an empty log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TempDir.h"
#include "uikit/TQColor.h"
#include "uikit/TQViewController.h"

namespace gamehost {

using platform::Button;
using platform::ControlEvents;
using platform::ControlState;
using platform::EdgeInsets;
using platform::Rect;

namespace {

// kSevenInsets is the title inset the cases below expect for system version 7 and later, and for
// every image button; kNoInsets is all zeros.
constexpr EdgeInsets kNoInsets{};
constexpr EdgeInsets kSevenInsets{0, 0, 0, -12};

// A controller on a 320-point screen at scale 1, with a bundle of its own holding "back.png" (30 x 20)
// and "back_h.png"; the screen, bundle and system version are put back after.
class BarItems : public testing::Test {
 protected:
  // The old values are read in the initializer list, before the body changes them, so the
  // destructor can put them back.
  BarItems()
      : oldBundle_(platform::Bundle::main()->bundlePath()),
        oldMode_(platform::Screen::main().mode()),
        oldVersion_(platform::Device::current().systemVersion()) {
    platform::Screen::main().setMode({{320, 568}, 1.0});
    platform::Bundle::setMainPath(bundle_.path());
    // back.png is 30 wide and back_h.png 40 wide, so a button width of 30 shows that the width
    // comes from the normal image.
    writePicture("back.png", 30, 20);
    writePicture("back_h.png", 40, 20);
  }
  // The version is restored here too, since tests set it through the shared current device.
  ~BarItems() override {
    platform::Bundle::setMainPath(oldBundle_);
    platform::Screen::main().setMode(oldMode_);
    platform::Device::current().setSystemVersion(oldVersion_);
  }

  // Paints the whole surface with cairo's default source, which is opaque black, and writes it
  // into the bundle folder; an ASSERT failure returns only from this helper.
  void writePicture(const std::string& file, int width, int height) {
    const auto picture = platform::Image::imageWithDrawing({double(width), double(height)}, 1.0,
                                                           [](cairo_t* context) { cairo_paint(context); });
    ASSERT_EQ(cairo_surface_write_to_png(picture->bitmap(), (bundle_.path() / file).c_str()), CAIRO_STATUS_SUCCESS);
  }

  // An action that logs which target it reached.
  TQViewController::Selector logging(const std::string& name) {
    // Captures this, so each call of the action appends to the fixture's log.
    return [this, name](platform::Object& target, platform::Control& sender) {
      received.push_back({name, &target, &sender});
    };
  }

  struct Received {
    std::string action;
    platform::Object* target;
    platform::Control* sender;
  };

  std::shared_ptr<platform::ViewControllerBase> controller = std::make_shared<platform::ViewControllerBase>();
  std::vector<Received> received;

 private:
  testing_support::TempDir bundle_;
  std::filesystem::path oldBundle_;
  platform::Screen::Mode oldMode_;
  std::string oldVersion_;
};

// The width a title button is expected to take: the title's size in the 15-point system font used
// by its label.
double titleWidth(const std::string& title) { return platform::Font::systemFontOfSize(15).sizeOfText(title).width; }

// An untitled right item is 48 wide at (256, 7), 28 high, with no title inset, and its action goes
// to the controller itself.
TEST_F(BarItems, ARightItemWithoutATitleKeepsTheStartingFrameAndSendsToTheController) {
  const auto button = TQViewController::quicklyCreateRightItemWithTitle(controller, std::nullopt, std::nullopt,
                                                                        std::nullopt, logging("done"));
  EXPECT_EQ(button->buttonType(), platform::ButtonType::Custom);
  EXPECT_EQ(button->frame(), Rect(256, 7, 48, 28));
  EXPECT_EQ(button->titleEdgeInsets(), kNoInsets);
  EXPECT_EQ(button->titleLabel()->font(), platform::Font::systemFontOfSize(15));
  ASSERT_NE(controller->navigationItem()->rightBarButtonItem(), nullptr);
  EXPECT_EQ(controller->navigationItem()->rightBarButtonItem()->customView(), button);

  // TouchDown sends nothing; the action is bound only to TouchUpInside.
  button->sendActionsForControlEvents(ControlEvents::TouchDown);
  EXPECT_TRUE(received.empty()) << "only touch up inside sends";
  button->sendActionsForControlEvents(ControlEvents::TouchUpInside);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].target, controller.get());
  EXPECT_EQ(received[0].sender, button.get());
}

// A null controller gives a null button from every builder, even when another target is given.
TEST_F(BarItems, WithoutAControllerNoBuilderMakesAButton) {
  const std::shared_ptr<platform::ViewControllerBase> none;
  EXPECT_EQ(TQViewController::quicklyCreateRightItemWithTitle(none, "Done", "ff0000", std::nullopt, logging("done")),
            nullptr);
  EXPECT_EQ(TQViewController::quicklyCreateRightItemWithTitle(none, "Done", "ff0000", std::nullopt, logging("done"),
                                                              controller),
            nullptr);
  EXPECT_EQ(TQViewController::quicklyCreateRightButtonWithImageName(none, "a.png", "b.png", logging("done")),
            nullptr);
  EXPECT_EQ(TQViewController::quicklyCreateLeftItemWithTitle(none, "Back", "ff0000", std::nullopt, logging("back")),
            nullptr);
}

// The title inset depends on the system version: "7.0", "8.1.2", "10" and " 7" give kSevenInsets,
// while "6.1", "6.99", an empty text and "beta" give none. "10" counting as later than 7 shows
// that the versions are compared as numbers, since as text "10" sorts before "7".
TEST_F(BarItems, ATitleSetsTheWidthAndTheInsetBySystemVersion) {
  struct Case {
    const char* version;
    EdgeInsets insets;
  };
  const std::vector<Case> cases = {
      {"7.0", kSevenInsets}, {"8.1.2", kSevenInsets}, {"10", kSevenInsets}, {" 7", kSevenInsets},
      {"6.1", kNoInsets},    {"6.99", kNoInsets},     {"", kNoInsets},      {"beta", kNoInsets},
  };
  for (const auto& c : cases) {
    platform::Device::current().setSystemVersion(c.version);
    const auto button =
        TQViewController::quicklyCreateRightItemWithTitle(controller, "Save", "ffffff", "cccccc", logging("save"));
    // The width follows the title while x stays at 256, so the button's right edge moves with the
    // title's length.
    EXPECT_EQ(button->frame(), Rect(256, 7, titleWidth("Save"), 28)) << c.version;
    EXPECT_EQ(button->titleEdgeInsets(), c.insets) << c.version;
    EXPECT_EQ(*button->titleForState(ControlState::Normal), "Save");
  }
  // Keeps the width check from passing trivially with a zero width.
  EXPECT_GT(titleWidth("Save"), 0.0);
}

// Colour texts that are not exactly six characters are skipped: "fff" is three and "#ff0000" is
// seven, so the state keeps the platform default.
TEST_F(BarItems, ColourTextsThatAreNotSixLongAreSkipped) {
  struct Case {
    std::optional<std::string> normal;
    std::optional<std::string> highlighted;
    bool normalSet;
    bool highlightedSet;
  };
  const std::vector<Case> cases = {
      {"ff0000", "fff", true, false},
      {std::nullopt, "00ff00", false, true},
      {"#ff0000", std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    // An untouched custom button supplies the platform's default normal title colour for
    // comparison.
    const auto plain = Button::buttonWithType(platform::ButtonType::Custom);
    const auto button =
        TQViewController::quicklyCreateRightItemWithTitle(controller, "Go", c.normal, c.highlighted, logging("go"));
    const auto normal = button->titleColorForState(ControlState::Normal);
    const auto highlighted = button->titleColorForState(ControlState::Highlighted);
    if (c.normalSet) {
      EXPECT_EQ(*normal, TQColor::colorWithHex(c.normal));
    } else {
      EXPECT_EQ(*normal, *plain->titleColorForState(ControlState::Normal)) << "the platform's default";
    }
    if (c.highlightedSet) {
      EXPECT_EQ(*highlighted, TQColor::colorWithHex(c.highlighted));
    } else {
      EXPECT_EQ(highlighted, normal) << "the highlighted state falls back to the normal one";
    }
  }
}

// With a sixth argument the action goes to that object, while the item still goes to the
// controller's navigation item.
TEST_F(BarItems, AnotherTargetGetsTheActionOfTheFiveArgumentForm) {
  auto other = std::make_shared<platform::ViewControllerBase>();
  const auto button = TQViewController::quicklyCreateRightItemWithTitle(controller, "Go", std::nullopt, std::nullopt,
                                                                        logging("go"), other);
  button->sendActionsForControlEvents(ControlEvents::TouchUpInside);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].target, other.get());
  EXPECT_EQ(controller->navigationItem()->rightBarButtonItem()->customView(), button);
}

// An image button's width is its normal image's width, or 0 when no such image is in the bundle. A
// highlighted image is set only for a non-empty name. The title inset is always kSevenInsets here,
// and this test never sets a version.
TEST_F(BarItems, AnImageButtonIsAsWideAsItsNormalImage) {
  struct Case {
    const char* title;
    std::optional<std::string> normal;
    std::optional<std::string> highlighted;
    double width;
    bool ownHighlightedImage;
  };
  const std::vector<Case> cases = {
      {"both", "back", "back_h", 30, true},
      {"an empty highlighted name", "back", "", 30, false},
      {"no highlighted name", "back", std::nullopt, 30, false},
      {"a name of no image", "missing", "back_h", 0, true},
  };
  for (const auto& c : cases) {
    const auto button = TQViewController::quicklyCreateRightButtonWithImageName(controller, c.normal, c.highlighted,
                                                                                logging("back"));
    EXPECT_EQ(button->frame(), Rect(256, 7, c.width, 28)) << c.title;
    EXPECT_EQ(button->titleEdgeInsets(), kSevenInsets) << "set without a title test";
    EXPECT_EQ(button->imageForState(ControlState::Normal) != nullptr, c.width > 0) << c.title;
    const auto highlighted = button->imageForState(ControlState::Highlighted);
    EXPECT_EQ(highlighted != nullptr && highlighted != button->imageForState(ControlState::Normal),
              c.ownHighlightedImage)
        << c.title;
    EXPECT_EQ(controller->navigationItem()->rightBarButtonItem()->customView(), button);
  }
}

// Right-side builders replace the right item with a new one and leave the left item alone. The
// left button sits at x = 16, which is the right side's place mirrored.
TEST_F(BarItems, EachSideReplacesOnlyItsOwnItem) {
  const auto left =
      TQViewController::quicklyCreateLeftItemWithTitle(controller, "Back", std::nullopt, std::nullopt, logging("back"));
  const auto first = TQViewController::quicklyCreateRightItemWithTitle(controller, std::nullopt, std::nullopt,
                                                                       std::nullopt, logging("first"));
  const auto firstItem = controller->navigationItem()->rightBarButtonItem();
  const auto second = TQViewController::quicklyCreateRightButtonWithImageName(controller, "back", std::nullopt,
                                                                              logging("second"));
  // A new bar button item replaces the first one rather than reusing it.
  EXPECT_NE(controller->navigationItem()->rightBarButtonItem(), firstItem);
  EXPECT_EQ(controller->navigationItem()->rightBarButtonItem()->customView(), second);
  EXPECT_EQ(controller->navigationItem()->leftBarButtonItem()->customView(), left);

  EXPECT_EQ(left->frame(), Rect(16, 7, titleWidth("Back"), 28)) << "the right side's place mirrored";
  left->sendActionsForControlEvents(ControlEvents::TouchUpInside);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].target, controller.get());
  const auto untitled = TQViewController::quicklyCreateLeftItemWithTitle(controller, std::nullopt, std::nullopt,
                                                                         std::nullopt, logging("back"));
  // An untitled left button takes the same default width of 48 as an untitled right one.
  EXPECT_EQ(untitled->frame(), Rect(16, 7, 48, 28));
}

// The transition runs on the first window created, even though the second was made key after it.
// When it ends, the window's transform returns to identity, the value it had when the transition
// began, even though it was changed mid-run.
TEST(TQViewControllerTest, TheWindowTransitionPlaysOnTheFirstWindowAndRestoresItsTransform) {
  testing_support::ManualMainLoop main;
  const platform::ViewControllerBase controller;
  // No window exists yet, so this call must do nothing and must not throw.
  TQViewController::animationWithAnimationType(controller, "fade", std::nullopt, 0.5);  // no window: nothing

  auto first = std::make_shared<platform::Window>(Rect(0, 0, 320, 568));
  auto second = std::make_shared<platform::Window>(Rect(0, 0, 320, 568));
  first->makeKeyAndVisible();
  second->makeKeyAndVisible();
  TQViewController::animationWithAnimationType(controller, "push", "fromLeft", 0.5);
  // The transition is stored under the layer key "animation".
  const auto running = first->layer().animationForKey("animation");
  ASSERT_TRUE(running.has_value());
  EXPECT_EQ(running->type, "push");
  EXPECT_EQ(running->subtype, "fromLeft");
  EXPECT_TRUE(second->layer().animationKeys().empty());

  // Set after the transition starts; at 0.5 s it is replaced by the identity transform saved
  // earlier.
  first->setTransform(platform::AffineTransform::makeScale(2, 2));
  main.loop->advance(0.5);
  EXPECT_TRUE(first->transform().isIdentity());
  EXPECT_TRUE(first->layer().animationKeys().empty());
}

}  // namespace

}  // namespace gamehost
