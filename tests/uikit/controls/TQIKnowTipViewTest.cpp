/*
 * Tests the full-screen tip box that TQIKnowTipView::showInViewWithTitle puts on the key window.
 * The fixture sets the main screen's width, copies the kit's pictures into a bundle of the test's
 * own and shows a key window; each test then shows a box and reads it back as the window's last
 * subview. The tests check every part's frame against the screen width and the title's measured
 * width. They tap the check, OK and cancel buttons and look at what the finish block sees, whether
 * the box leaves the window and whether anything keeps the box, the window or the block's captures
 * alive. Further tests cover showing with no window, a box made directly with initWithFrame, and
 * the rendered pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/LifetimeWitness.h"
#include "tests/support/PictureArtefacts.h"
#include "tests/support/PictureBundle.h"
#include "uikit/controls/TQIKnowTipView.h"

namespace gamehost {
namespace {

using platform::Button;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;
using platform::Screen;
using platform::Window;
using testing_support::pixelAt;

// In the title's font (system, 14 points) these measure exactly 100 and 250 points.
const std::string kTitle100(12, 'x');
// The layout test asserts both widths with the same font before it compares any frame, so a change
// in font measurement fails there and not as a mismatched frame.
const std::string kTitle250(29, 'e');

// Fires the TouchUpInside actions straight on the button, with no hit-testing and no window; the
// touch test below goes through the window instead.
void tap(Button& button) { button.sendActionsForControlEvents(ControlEvents::TouchUpInside); }

// Read by the finish blocks below without a capture: a block run in place outlives its own captures.
bool gBlockCapturesGone = false;
// One entry is pushed per run of the block. The test expects exactly one false, meaning the
// captures were still alive when the block read the flag after replacing itself.
std::vector<bool> gGoneWhileRunning;

// A main screen of the given width, the kit's images in a bundle of the test's own, and a shown window.
class TipBoxOnScreen : public testing::Test {
 protected:
  // The old mode is read before anything changes, so the destructor can restore it however many
  // times a test calls useScreen.
  TipBoxOnScreen() : oldMode_(Screen::main().mode()) {
    bundle_.copyPicturesFrom(KIT_RESOURCES);
    // Every test starts on a 320-point screen. A later useScreen call makes a new window and
    // replaces window_ with it.
    useScreen(320);
  }
  ~TipBoxOnScreen() override { Screen::main().setMode(oldMode_); }

  void useScreen(double width) {
    // Height 568 at scale 1.0. A shown tip box is expected to take exactly these bounds as its own
    // frame.
    Screen::main().setMode({{width, 568}, 1.0});
    window_ = std::make_shared<Window>(Screen::main().bounds());
    window_->makeKeyAndVisible();
  }

  // The tip box most recently shown in the window.
  std::shared_ptr<TQIKnowTipView> shownTipBox() const {
    // Null when the window has no subviews, as when showing put nothing there.
    if (window_->subviews().empty()) return nullptr;
    // Null as well when the last subview is not a tip box, so the tests' ASSERT_NE catches a wrong
    // view.
    return std::dynamic_pointer_cast<TQIKnowTipView>(window_->subviews().back());
  }

  std::shared_ptr<TQIKnowTipView> show(const std::optional<std::string>& title,
                                       const std::optional<std::string>& description,
                                       TQIKnowTipView::FinishBlock block = nullptr) {
    // showInViewWithTitle returns nothing, so the box is found afterwards as the window's newest
    // subview.
    TQIKnowTipView::showInViewWithTitle(title, description, std::move(block));
    return shownTipBox();
  }

  testing_support::PictureBundle bundle_;
  std::shared_ptr<Window> window_;

 private:
  Screen::Mode oldMode_;
};

// Expected frames for one screen width and title. box is in the tip box's coordinates; the others
// are in the box image view's, which holds them as subviews (checked in the made-alone test).
struct Layout {
  const char* name;
  double screenWidth;
  std::string title;
  Rect box, title_, check, description, ok, cancel;
};

TEST_F(TipBoxOnScreen, FitsTheBoxToTheTitleAndTheScreensWidth) {
  // The side margin scales with the screen: 23 points at width 320, and 375 / 320 × 23 ≈ 26.95 at
  // width 375.
  const double m375 = 375.0 / 320 * 23;
  // Each button takes half of 200 less both margins: (200 − 2 × 23) / 2 = 77 at width 320, about
  // 73.05 at width 375.
  const double bw375 = (200 - 2 * m375) * 0.5;
  const std::vector<Layout> layouts = {
      {"narrow screen, short title", 320, kTitle100, {53, 149.5, 214, 125}, {57, 21, 100, 14}, {52, 41, 24, 24},
       {76, 47, 173, 12}, {23, 80, 77, 24}, {114, 80, 77, 24}},
      {"wider screen, short title", 375, kTitle100, {80.5, 177, 214, 125}, {57, 21, 100, 14}, {52, 41, 24, 24},
       {76, 47, 173, 12}, {m375, 80, bw375, 24}, {214 - bw375 - m375, 80, bw375, 24}},
      {"narrow screen, long title", 320, kTitle250, {12, 149.5, 296, 125}, {23, 21, 250, 14}, {18, 41, 24, 24},
       {42, 47, 255, 12}, {23, 80, 77, 24}, {196, 80, 77, 24}},
  };
  for (const auto& expected : layouts) {
    SCOPED_TRACE(expected.name);
    // Guards the premise: the title's measured width must equal the expected title frame's width.
    ASSERT_EQ(platform::Font::systemFontOfSize(14).sizeOfText(expected.title).width, expected.title_.size.width);
    useScreen(expected.screenWidth);
    const auto tipBox = show(expected.title, "不再提示");
    ASSERT_NE(tipBox, nullptr);
    // The box fills the whole screen, which is what lets it dim everything behind it.
    EXPECT_EQ(tipBox->frame(), Rect(0, 0, expected.screenWidth, 568));
    EXPECT_EQ(tipBox->boxImageView()->frame(), expected.box);
    EXPECT_EQ(tipBox->titleLabel()->frame(), expected.title_);
    EXPECT_EQ(tipBox->iKnowBtn()->frame(), expected.check);
    EXPECT_EQ(tipBox->iKnowLabel()->frame(), expected.description);
    EXPECT_EQ(tipBox->okBtn()->frame(), expected.ok);
    EXPECT_EQ(tipBox->cancelBtn()->frame(), expected.cancel);
    EXPECT_EQ(*tipBox->titleLabel()->text(), expected.title);
    EXPECT_EQ(*tipBox->iKnowLabel()->text(), "不再提示");
  }
}

TEST_F(TipBoxOnScreen, WithoutADescriptionHidesTheCheckButtonAndItsTextAndKeepsTheBox) {
  // A missing description and an empty one are expected to behave alike.
  for (const auto& description : {std::optional<std::string>(), std::optional<std::string>("")}) {
    // An empty string still has a value, so it is the one labelled "empty description".
    SCOPED_TRACE(description ? "empty description" : "no description");
    const auto tipBox = show(kTitle100, description);
    EXPECT_TRUE(tipBox->iKnowBtn()->isHidden());
    EXPECT_TRUE(tipBox->iKnowLabel()->isHidden());
    // The box keeps the same frame and buttons as a box with a description; only the check parts
    // are hidden.
    EXPECT_EQ(tipBox->boxImageView()->frame(), Rect(53, 149.5, 214, 125));
    EXPECT_EQ(tipBox->okBtn()->frame(), Rect(23, 80, 77, 24));
    EXPECT_EQ(tipBox->cancelBtn()->frame(), Rect(114, 80, 77, 24));
  }
  const auto described = show(kTitle100, "不再提示");
  EXPECT_FALSE(described->iKnowBtn()->isHidden());
  EXPECT_FALSE(described->iKnowLabel()->isHidden());
}

TEST_F(TipBoxOnScreen, ANoTitleBoxHasTheMinimumWidth) {
  const auto tipBox = show(std::nullopt, "不再提示");
  EXPECT_EQ(tipBox->boxImageView()->frame(), Rect(53, 149.5, 214, 125));
  EXPECT_EQ(tipBox->titleLabel()->frame(), Rect(107, 21, 0, 14));
}

TEST_F(TipBoxOnScreen, CheckingTwiceLeavesTheBoxUncheckedForTheBlock) {
  std::shared_ptr<TQIKnowTipView> handed;
  std::optional<bool> checked;
  // The block records which box it was handed and the check state at the moment OK ran.
  const auto tipBox = show(kTitle100, "不再提示", [&](const std::shared_ptr<TQIKnowTipView>& tipView) {
    handed = tipView;
    checked = tipView->iKnowBtn()->isSelected();
  });
  tap(*tipBox->iKnowBtn());
  EXPECT_TRUE(tipBox->iKnowBtn()->isSelected());
  // A second tap unselects again, so the block must see false and not true.
  tap(*tipBox->iKnowBtn());
  EXPECT_FALSE(tipBox->iKnowBtn()->isSelected());

  tap(*tipBox->okBtn());
  EXPECT_EQ(handed, tipBox);
  EXPECT_EQ(checked, false);
  // OK takes the box out of the window after calling the block.
  EXPECT_EQ(tipBox->superview(), nullptr);
}

TEST_F(TipBoxOnScreen, OkHandsACheckedBoxToTheBlock) {
  std::optional<bool> checked;
  const auto tipBox = show(kTitle100, "不再提示", [&](const std::shared_ptr<TQIKnowTipView>& tipView) {
    checked = tipView->iKnowBtn()->isSelected();
  });
  tap(*tipBox->iKnowBtn());
  tap(*tipBox->okBtn());
  EXPECT_EQ(checked, true);
}

TEST_F(TipBoxOnScreen, ABlockThatSetsAnotherBlockOrNoneRunsToItsEndWithItsCaptures) {
  struct Case {
    const char* name;
    TQIKnowTipView::FinishBlock replacement;
  };
  // The block either clears its own slot or replaces itself with an empty block while it is
  // running.
  const std::vector<Case> cases = {{"none", nullptr}, {"another", [](const std::shared_ptr<TQIKnowTipView>&) {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gGoneWhileRunning.clear();
    // The witness and the replacement are captured by value. The test takes gBlockCapturesGone as
    // the report that those captures have been destroyed.
    const auto tipBox = show(kTitle100, "不再提示",
                             [witness = std::make_shared<testing_support::LifetimeWitness>(gBlockCapturesGone),
                              replacement = c.replacement](const std::shared_ptr<TQIKnowTipView>& tipView) {
                               // Done first, so the global and the capture are both read after the
                               // block's own storage has been replaced.
                               tipView->setFinishBlock(replacement);
                               gGoneWhileRunning.push_back(gBlockCapturesGone);
                               EXPECT_NE(witness, nullptr);  // a read of the captures after the replacement
                             });
    tap(*tipBox->okBtn());
    EXPECT_EQ(gGoneWhileRunning, std::vector<bool>{false}) << "the block's captures outlive its own run";
    EXPECT_TRUE(gBlockCapturesGone) << "and go once it has returned";
    EXPECT_EQ(tipBox->superview(), nullptr);
    // OK leaves in place whatever block the running block set; it clears nothing itself.
    EXPECT_EQ(static_cast<bool>(tipBox->finishBlock()), static_cast<bool>(c.replacement));
  }
}

TEST_F(TipBoxOnScreen, OkWithoutABlockAndCancelBothClose) {
  // Only a weak pointer is kept, so once OK removes the box nothing in the test holds it.
  std::weak_ptr<TQIKnowTipView> closedByOk = show(kTitle100, "不再提示");
  tap(*closedByOk.lock()->okBtn());
  EXPECT_TRUE(window_->subviews().empty());
  EXPECT_TRUE(closedByOk.expired()) << "nothing keeps a closed tip box";

  int calls = 0;
  const auto tipBox = show(kTitle100, "不再提示", [&](const std::shared_ptr<TQIKnowTipView>&) { ++calls; });
  // Cancel closes the box without running the block.
  tap(*tipBox->cancelBtn());
  EXPECT_EQ(tipBox->superview(), nullptr);
  EXPECT_EQ(calls, 0);
}

// Whoever presents the window holds it only while it hands the window a touch.
TEST_F(TipBoxOnScreen, AnOkTappedOnTheWindowWhoseBlockLetsTheWindowGoClosesTheBox) {
  int calls = 0;
  const std::weak_ptr<TQIKnowTipView> tipBox = show(kTitle100, "不再提示", [&](const std::shared_ptr<TQIKnowTipView>&) {
    ++calls;
    // Drops the fixture's only strong hold on the window while the window is still handling the
    // touch.
    window_.reset();
  });
  const auto okBtn = tipBox.lock()->okBtn();
  // Converts the OK button's centre into window coordinates, passing nullptr as the target view.
  const platform::Point okCentre = okBtn->convertPoint({okBtn->bounds().midX(), okBtn->bounds().midY()}, nullptr);
  const std::weak_ptr<Window> watched = window_;
  // A raw pointer, so the touch can still be sent after the block resets window_; the window
  // itself is expected to survive until the touch has been delivered.
  Window* shown = window_.get();
  shown->sendTouch(platform::TouchPhase::Began, okCentre);
  shown->sendTouch(platform::TouchPhase::Ended, okCentre);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watched.expired()) << "the window goes once the touch is delivered";
  EXPECT_TRUE(tipBox.expired());
}

TEST_F(TipBoxOnScreen, WithNoWindowNothingIsShownAndTheBlockIsNeverCalled) {
  // With no window there is nowhere to show the box.
  window_.reset();
  std::vector<std::string> logged;
  // Collects log lines so the test can expect exactly one message about the failed show.
  platform::setLogSink([&](const std::string& line) { logged.push_back(line); });
  int calls = 0;
  TQIKnowTipView::showInViewWithTitle(kTitle100, "不再提示", [&](const std::shared_ptr<TQIKnowTipView>&) { ++calls; });
  // Restored before the expectations so the sink stops referring to the local vector.
  platform::setLogSink(nullptr);
  EXPECT_EQ(logged.size(), 1U);
  EXPECT_EQ(calls, 0);
}

TEST_F(TipBoxOnScreen, MadeAloneItHasTheConstructionLayoutAndDeadButtons) {
  // Made directly, not through showInViewWithTitle, so it gets the construction layout and no
  // button actions.
  const auto tipBox = TQIKnowTipView::initWithFrame(Screen::main().bounds());
  window_->addSubview(tipBox);
  // Box x 60 = (320 − 200) / 2; the parts below sit in a 200 × 109 box, unlike the 214 × 125 of a
  // shown box.
  EXPECT_EQ(tipBox->boxImageView()->frame(), Rect(60, 149.5, 200, 109));
  EXPECT_EQ(tipBox->titleLabel()->frame(), Rect(0, 21, 200, 14));
  EXPECT_EQ(tipBox->iKnowBtn()->frame(), Rect(17, 39, 24, 24));
  EXPECT_EQ(tipBox->iKnowLabel()->frame(), Rect(41, 45, 159, 12));
  EXPECT_EQ(tipBox->okBtn()->frame(), Rect(23, 77, 77, 20));
  EXPECT_EQ(tipBox->cancelBtn()->frame(), Rect(100, 77, 77, 20));

  const std::vector<std::shared_ptr<platform::View>> parts = {tipBox->titleLabel(), tipBox->iKnowBtn(),
                                                              tipBox->iKnowLabel(), tipBox->okBtn(),
                                                              tipBox->cancelBtn()};
  // The parts are subviews of the box image view, in this order.
  EXPECT_EQ(tipBox->boxImageView()->subviews(), parts);
  EXPECT_EQ(tipBox->boxImageView()->layer().cornerRadius(), 5.0);
  EXPECT_EQ(*tipBox->okBtn()->titleForState(ControlState::Normal), "确认");
  EXPECT_EQ(*tipBox->cancelBtn()->titleForState(ControlState::Normal), "取消");
  ASSERT_NE(tipBox->iKnowBtn()->imageForState(ControlState::Normal), nullptr);
  ASSERT_NE(tipBox->iKnowBtn()->imageForState(ControlState::Selected), nullptr);
  EXPECT_NE(tipBox->iKnowBtn()->imageForState(ControlState::Selected),
            tipBox->iKnowBtn()->imageForState(ControlState::Normal));

  // With no actions attached, none of these taps closes the box or checks the button.
  tap(*tipBox->okBtn());
  tap(*tipBox->cancelBtn());
  tap(*tipBox->iKnowBtn());
  EXPECT_EQ(tipBox->superview(), window_);
  EXPECT_FALSE(tipBox->iKnowBtn()->isSelected());
}

// Box at (53, 149.5) with corners of radius 5; check button's picture at (105, 190.5), its frame 2
// points wide from 3 points in, its checked middle from 7 to 17.
TEST_F(TipBoxOnScreen, DrawsADimmedBackdropARoundedBoxAndTheCheckPictures) {
  // Drawn at scale 1, so each pixel coordinate is a point.
  const auto tipBox = show(kTitle100, "不再提示");
  const auto unchecked = platform::ViewRenderer::snapshot(*tipBox, 1.0);
  testing_support::keepPicture(unchecked.get(), "uikit", "TQIKnowTipView");
  // Black at 0.6, and the box's 0.6 over it.
  constexpr std::uint32_t kBackdropAlpha = 153;
  // 0.6 over 0.6: 153 + 0.6 × (255 − 153) = 214.2.
  constexpr std::uint32_t kBoxAlpha = 214;
  const auto alphaAt = [&](int x, int y) { return pixelAt(unchecked.get(), x, y) >> 24; };
  EXPECT_NEAR(alphaAt(10, 10), kBackdropAlpha, 1);
  // Just inside the box's top-left corner but outside the radius-5 rounding, so only the backdrop
  // shows there.
  EXPECT_NEAR(alphaAt(53, 149), kBackdropAlpha, 1) << "the box's corner is rounded off";
  EXPECT_NEAR(alphaAt(53, 200), kBoxAlpha, 1);
  // (115, 200) is inside the picture's middle: x 105 + 7 to 105 + 17 and y 190.5 + 7 to 190.5 +
  // 17.
  EXPECT_NEAR(alphaAt(115, 200), kBoxAlpha, 1) << "the unchecked picture is empty inside";
  // x 108 = 105 + 3, inside the 2-point frame.
  EXPECT_EQ(pixelAt(unchecked.get(), 108, 200), 0xFFCCCCCCU) << "the check button's frame";

  tap(*tipBox->iKnowBtn());
  const auto checked = platform::ViewRenderer::snapshot(*tipBox, 1.0);
  testing_support::keepPicture(checked.get(), "uikit", "TQIKnowTipView-checked");
  // After the tap the same middle pixel holds the checked picture's fill.
  EXPECT_EQ(pixelAt(checked.get(), 115, 200), 0xFF4CD964U);
}

}  // namespace
}  // namespace gamehost
