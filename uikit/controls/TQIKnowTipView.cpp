/*
 * Builds and runs the tip box. initWithFrame constructs it, loadSetting computes the construction
 * rectangles from the screen width, and loadUI creates each part through its lazy accessor and
 * nests it in the box. showInViewWithTitle then sets the texts, hides the check parts when there
 * is no description, refits the layout to the title, wires the buttons, stores the block and adds
 * the tip box to the first window. ok and cancel both remove it, holding a local reference so it
 * stays alive through removal.
 */
#include "uikit/controls/TQIKnowTipView.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/TQButton.h"
#include "uikit/TQLabel.h"

namespace gamehost {

using platform::Button;
using platform::ButtonType;
using platform::Color;
using platform::Label;
using platform::Rect;
using platform::TextAlignment;

namespace {

const Color kDimmed = Color::black().withAlpha(0.6);
constexpr double kBoxWidth = 200.0;
constexpr double kBoxHeight = 109.0;
constexpr double kShownBoxHeight = 125.0;
constexpr double kMinimumShownBoxWidth = 214.0;
// The box stands this far below the middle of a square of the screen's width.
constexpr double kBoxDrop = 88.0;

double screenWidth() { return platform::Screen::main().bounds().size.width; }

// Both layouts place the box from the screen's width alone, also vertically.
Rect boxRect(double screen, double width, double height) {
  // Example: a screen 320 wide and a box 200 wide gives x = (320 - 200) / 2 = 60 and y = (320 + 88
  // - 109) / 2 = 149.5. The y uses kBoxHeight even for the taller shown box.
  return {(screen - width) * 0.5, (screen + kBoxDrop - kBoxHeight) * 0.5, width, height};
}

std::shared_ptr<Button> customButton(const Rect& frame) {
  auto button = Button::buttonWithType(ButtonType::Custom);
  button->setFrame(frame);
  return button;
}

}  // namespace

TQIKnowTipView::TQIKnowTipView(const Rect& frame) : View(frame) {}

std::shared_ptr<TQIKnowTipView> TQIKnowTipView::initWithFrame(const Rect& frame) {
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<TQIKnowTipView> tipView(new TQIKnowTipView(frame));
  tipView->loadSetting();
  tipView->loadUI();
  return tipView;
}

void TQIKnowTipView::loadSetting() {
  boxImageViewRect_ = boxRect(screenWidth(), kBoxWidth, kBoxHeight);
  const double bw = boxImageViewRect_.size.width;
  // Example: a box width of 200 gives buttons 77 wide. OK sits at x 23 and cancel at 200 - 77 - 23
  // = 100.
  const double buttonWidth = (bw - 46) * 0.5;
  titleLabelRect_ = {0, 21, bw, 14};
  iKnowBtnRect_ = {17, 39, 24, 24};
  iKnowLabelRect_ = {41, 45, bw - 41, 12};
  okBtnRect_ = {23, 77, buttonWidth, 20};
  cancelBtnRect_ = {bw - buttonWidth - 23, 77, buttonWidth, 20};
}

void TQIKnowTipView::loadUI() {
  setBackgroundColor(kDimmed);
  addSubview(boxImageView());
  boxImageView()->addSubview(titleLabel());
  boxImageView()->addSubview(iKnowBtn());
  boxImageView()->addSubview(iKnowLabel());
  boxImageView()->addSubview(okBtn());
  boxImageView()->addSubview(cancelBtn());
}

std::shared_ptr<platform::View> TQIKnowTipView::boxImageView() {
  // The box reads boxImageViewRect_ only when it is created, so loadSetting must run first. Later
  // changes to the rectangle do not move an existing box.
  if (!boxImageView_) {
    boxImageView_ = std::make_shared<View>(boxImageViewRect_);
    boxImageView_->setBackgroundColor(kDimmed);
    boxImageView_->setClipsToBounds(true);
    boxImageView_->layer().setCornerRadius(5.0);
    boxImageView_->setUserInteractionEnabled(true);
  }
  return boxImageView_;
}

std::shared_ptr<Label> TQIKnowTipView::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<Label>(titleLabelRect_);
    TQLabel::quicklySetFontPoint(*titleLabel_, 14, "ffffff", TextAlignment::Center);
  }
  return titleLabel_;
}

std::shared_ptr<Button> TQIKnowTipView::iKnowBtn() {
  if (!iKnowBtn_) {
    iKnowBtn_ = customButton(iKnowBtnRect_);
    TQButton::quicklySetNormalImageNamed(*iKnowBtn_, kCheckImageName, std::nullopt, kCheckedImageName);
  }
  return iKnowBtn_;
}

std::shared_ptr<Label> TQIKnowTipView::iKnowLabel() {
  if (!iKnowLabel_) {
    iKnowLabel_ = std::make_shared<Label>(iKnowLabelRect_);
    TQLabel::quicklySetFontPoint(*iKnowLabel_, 12, "989898", TextAlignment::Left);
  }
  return iKnowLabel_;
}

std::shared_ptr<Button> TQIKnowTipView::okBtn() {
  if (!okBtn_) {
    okBtn_ = customButton(okBtnRect_);
    TQButton::quicklySetFontPoint(*okBtn_, 14, "ffffff", 0, "确认");
  }
  return okBtn_;
}

std::shared_ptr<Button> TQIKnowTipView::cancelBtn() {
  if (!cancelBtn_) {
    cancelBtn_ = customButton(cancelBtnRect_);
    TQButton::quicklySetFontPoint(*cancelBtn_, 14, "ffffff", 2, "取消");
  }
  return cancelBtn_;
}

void TQIKnowTipView::showInViewWithTitle(const std::optional<std::string>& title,
                                         const std::optional<std::string>& iKnowDesc, FinishBlock successBlock) {
  auto tipView = initWithFrame({0, 0, screenWidth(), platform::Screen::main().bounds().size.height});
  // A missing or empty description hides both the check button and its label.
  const bool noDescription = iKnowDesc.value_or("").empty();
  tipView->iKnowBtn()->setHidden(noDescription);
  tipView->iKnowLabel()->setHidden(noDescription);
  tipView->titleLabel()->setText(title);
  tipView->iKnowLabel()->setText(iKnowDesc);
  // The title is measured in the title label's 14-point font, and a missing title measures as "".
  tipView->layOutForTitleWidth(tipView->titleLabel()->font().sizeOfText(title.value_or("")).width);
  tipView->wireActions();
  tipView->setFinishBlock(std::move(successBlock));

  const auto windows = platform::Application::shared().windows();
  if (windows.empty()) {
    platform::log("The tip box has no window to be shown in");
    return;
  }
  windows.front()->addSubview(tipView);
}

void TQIKnowTipView::layOutForTitleWidth(double titleWidth) {
  const double screen = screenWidth();
  // The 23-point margin scales with the screen width from 320. Example: a width of 375 gives about
  // 26.95.
  const double margin = screen / 320 * 23;
  // Example on a 320 screen: a title 100 wide needs 146, so the box takes the 214 minimum. A title
  // 200 wide gives a box 246 wide.
  const double box = std::max(titleWidth + 2 * margin, kMinimumShownBoxWidth);
  // The buttons' width comes from the construction box width, not from the fitted one.
  const double buttonWidth = (kBoxWidth - 2 * margin) * 0.5;
  // This centres the title in the box, and the check button is placed from the same x.
  const double titleX = (box - titleWidth) * 0.5;

  boxImageView()->setFrame(boxRect(screen, box, kShownBoxHeight));
  titleLabel()->setFrame({titleX, 21, titleWidth, 14});
  iKnowBtn()->setFrame({titleX - 5, 41, 24, 24});
  // The description starts at the check button's right edge, titleX + 19.
  iKnowLabel()->setFrame({iKnowBtn()->frame().maxX(), 47, box - 41, 12});
  okBtn()->setFrame({margin, 80, buttonWidth, 24});
  cancelBtn()->setFrame({box - buttonWidth - margin, 80, buttonWidth, 24});
}

void TQIKnowTipView::wireActions() {
  onTouchUpInside(*okBtn(), &TQIKnowTipView::ok);
  onTouchUpInside(*iKnowBtn(), &TQIKnowTipView::iKnow);
  onTouchUpInside(*cancelBtn(), &TQIKnowTipView::cancel);
}

// The target is weak, so the buttons do not keep the tip box alive. This needs the tip box to be
// owned by a shared_ptr, as initWithFrame ensures. The lambda casts the target back to call the
// member action.
void TQIKnowTipView::onTouchUpInside(Button& button, void (TQIKnowTipView::*action)()) {
  button.addTarget(
      weak_from_this(), [action](platform::Object& target, platform::Control&) {
        (static_cast<TQIKnowTipView&>(target).*action)();
      },
      platform::ControlEvents::TouchUpInside);
}

void TQIKnowTipView::ok() {
  // Removal may drop the window's hold, the last one, on the tip box.
  const auto self = std::static_pointer_cast<TQIKnowTipView>(shared_from_this());
  // A copy, so a block that sets another block (or none) runs to its end with its captures alive.
  if (const FinishBlock running = finishBlock_) running(self);
  removeFromSuperview();
}

// Selection switches the button to the checked image that iKnowBtn set up.
void TQIKnowTipView::iKnow() { iKnowBtn()->setSelected(!iKnowBtn()->isSelected()); }

void TQIKnowTipView::cancel() {
  // This holds the tip box for the rest of the call, in case removal drops its last owner.
  const auto self = shared_from_this();
  removeFromSuperview();
}

}  // namespace gamehost
