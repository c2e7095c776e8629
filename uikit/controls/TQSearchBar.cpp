/*
 * Builds the kit's search field on TQTextField. initWithFrame makes the bar inside a shared_ptr
 * first and then applies its look. Because of that order, the clear button wired up in deleteIcon
 * can name the bar through weak_from_this, which stays empty inside the constructor. The magnifier
 * and the clear button are made lazily and kept, so applyAppearance installs the same objects that
 * later reads return. clearText asks the delegate, when it answers, before emptying the text and
 * posting the text-change notification.
 */
#include "uikit/controls/TQSearchBar.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "uikit/TQColor.h"
#include "uikit/TQImage.h"

namespace gamehost {

using platform::Rect;

std::shared_ptr<TQSearchBar> TQSearchBar::initWithFrame(const Rect& frame) {
  std::shared_ptr<TQSearchBar> bar(new TQSearchBar(frame));
  bar->applyAppearance();
  return bar;
}

TQSearchBar::TQSearchBar(const Rect& frame) : TQTextField(frame) {}

// Needs the bar shared: the clear button made here targets it.
void TQSearchBar::applyAppearance() {
  setBackground(TQImage::quicklyBackgroundImageWithImageName("账号输入框_.png"));
  setTextColor(TQColor::colorWithHex("62707d"));
  setLeftViewMode(platform::TextFieldViewMode::Always);
  setLeftView(searchIcon());
  setRightView(deleteIcon());
  // Shown only while editing, so an idle bar shows only the magnifier.
  setRightViewMode(platform::TextFieldViewMode::WhileEditing);
  setPlaceholderFont(platform::Font::boldSystemFontOfSize(14.0));
  setFont(platform::Font::boldSystemFontOfSize(14.0));
  setReturnKeyType(platform::ReturnKeyType::Search);
  setPlaceholderColor(TQColor::colorWithHex("b6bec6"));
}

std::shared_ptr<platform::ImageView> TQSearchBar::searchIcon() {
  if (!searchIcon_) {
    // The y is worked out from the bar's height at the first read. A bar 40 high puts the icon at
    // y = (40 - 30) * 0.5 = 5, and a zero frame puts it at -15; later resizing does not move it.
    searchIcon_ = std::make_shared<platform::ImageView>(
        Rect{0.0, (bounds().size.height - kIconSide) * 0.5, kIconSide, kIconSide});
    searchIcon_->setImage(platform::Image::imageNamed("放大镜_.png"));
    searchIcon_->setContentMode(platform::ContentMode::Center);
  }
  return searchIcon_;
}

std::shared_ptr<platform::Button> TQSearchBar::deleteIcon() {
  if (!deleteIcon_) {
    deleteIcon_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    deleteIcon_->setImage(platform::Image::imageNamed("搜索框内的叉号_.png"), platform::ControlState::Normal);
    deleteIcon_->setFrame({0.0, 0.0, kIconSide, kIconSide});
    deleteIcon_->addTarget(
        weak_from_this(), [](platform::Object& bar, platform::Control&) { static_cast<TQSearchBar&>(bar).clearText(); },
        platform::ControlEvents::TouchUpInside);
  }
  return deleteIcon_;
}

Rect TQSearchBar::leftViewRectForBounds(const Rect& bounds) const {
  Rect rect = TQTextField::leftViewRectForBounds(bounds);
  // Only the origin moves; the width and y stay as the base field computed them.
  rect.origin.x += kLeftViewShift;
  return rect;
}

void TQSearchBar::clearText() {
  using Operation = platform::TextFieldDelegate::Operation;
  if (const auto delegate = this->delegate(); delegate && delegate->answers(Operation::ShouldChangeCharacters)) {
    // The range covers the whole attributed text, so the delegate is asked about replacing all of
    // it with the empty string.
    const platform::Range whole{0, attributedText().length()};
    // A refusal leaves the text unchanged and posts nothing.
    if (!delegate->shouldChangeCharactersInRange(*this, whole, "")) return;
  }
  setText("");
  // Posted after the text is already empty, with the bar as the notification's object.
  platform::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, shared_from_this());
}

}  // namespace gamehost
