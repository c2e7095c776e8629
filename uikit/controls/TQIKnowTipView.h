#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace gamehost {

// The kit's modal tip box: a dimmed full-screen backdrop that takes every touch, over a small rounded
// box with a title, a check button with a one-line description beside it, and the buttons "确认" (OK)
// and "取消" (cancel).
//
// `showInViewWithTitle` builds one, sizes the box to the title and puts it on top of the application's
// first window, where it stays until OK or cancel removes it. OK hands the tip box to the caller's
// block, so the caller can read whether the check button is selected; cancel only closes. A tip box
// made with `initWithFrame` alone keeps the construction layout and its buttons do nothing.
//
// The parts are made on their first read; `loadUI` reads them all, so each exists from construction on.
class TQIKnowTipView : public platform::View {
 public:
  using FinishBlock = std::function<void(const std::shared_ptr<TQIKnowTipView>& tipView)>;

  // The check button's images, bundle resources of the kit.
  static constexpr const char* kCheckImageName = "劳资兹盗啦_.png";
  static constexpr const char* kCheckedImageName = "劳资兹盗啦_s.png";

  // Makes the tip box, then runs `loadSetting` and `loadUI`.
  [[nodiscard]] static std::shared_ptr<TQIKnowTipView> initWithFrame(const platform::Rect& frame);
  // Made by initWithFrame with a zero frame, so with its parts and no actions wired.
  [[nodiscard]] std::shared_ptr<platform::View> newInstance() const override { return initWithFrame({}); }

  // Builds a tip box over the whole main screen and adds it to the application's first window. With no
  // window there is nowhere to show it: it is logged and dropped, and the block is never called.
  static void showInViewWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& iKnowDesc,
                                  FinishBlock successBlock);

  // The construction layout of the parts, from the main screen's width.
  void loadSetting();
  // Dims the backdrop, then adds the box and, to it, the title, the check button, the description,
  // OK and cancel.
  void loadUI();

  std::shared_ptr<platform::View> boxImageView();
  std::shared_ptr<platform::Label> titleLabel();
  std::shared_ptr<platform::Button> iKnowBtn();
  std::shared_ptr<platform::Label> iKnowLabel();
  std::shared_ptr<platform::Button> okBtn();
  std::shared_ptr<platform::Button> cancelBtn();

  // Calls the block, when set, with the tip box, then closes it.
  void ok();
  // Turns the check button's selection over.
  void iKnow();
  // Closes the tip box without calling the block.
  void cancel();

  [[nodiscard]] const FinishBlock& finishBlock() const { return finishBlock_; }
  void setFinishBlock(FinishBlock block) { finishBlock_ = std::move(block); }

 private:
  explicit TQIKnowTipView(const platform::Rect& frame);

  // The layout that fits the box to a title `titleWidth` wide.
  void layOutForTitleWidth(double titleWidth);
  void wireActions();
  // The button, wired for touch-up inside to one of this tip box's actions.
  void onTouchUpInside(platform::Button& button, void (TQIKnowTipView::*action)());

  platform::Rect boxImageViewRect_;
  platform::Rect titleLabelRect_;
  platform::Rect iKnowBtnRect_;
  platform::Rect iKnowLabelRect_;
  platform::Rect okBtnRect_;
  platform::Rect cancelBtnRect_;

  std::shared_ptr<platform::View> boxImageView_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Button> iKnowBtn_;
  std::shared_ptr<platform::Label> iKnowLabel_;
  std::shared_ptr<platform::Button> okBtn_;
  std::shared_ptr<platform::Button> cancelBtn_;

  FinishBlock finishBlock_;
};

}  // namespace gamehost
