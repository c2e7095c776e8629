#pragma once
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "uikit/controls/TQTextField.h"

namespace gamehost {

// The kit's search field: a padded text field on a stretchable background, with a magnifier on the
// left that always shows and a clear button on the right while the user edits, bold text of size 14
// and the keyboard's Search key.
//
// Made only through initWithFrame, as a shared object: its clear button holds it weakly as the target
// of its action, and its text-change notification carries it as the object.
class TQSearchBar : public TQTextField {
 public:
  static constexpr double kIconSide = 30.0;
  static constexpr double kLeftViewShift = 5.0;

  [[nodiscard]] static std::shared_ptr<TQSearchBar> initWithFrame(const platform::Rect& frame);

  [[nodiscard]] std::shared_ptr<platform::View> newInstance() const override { return initWithFrame({}); }

  // Made on the first read, centred in the bar's height at that moment, and kept.
  [[nodiscard]] std::shared_ptr<platform::ImageView> searchIcon();
  // Made on the first read with clearText as its touch-up-inside action, and kept.
  [[nodiscard]] std::shared_ptr<platform::Button> deleteIcon();

  // The platform's place for the left view, 5 points further right.
  [[nodiscard]] platform::Rect leftViewRectForBounds(const platform::Rect& bounds) const override;

  // Empties the text unless the delegate, when it answers the question, refuses the change; then tells
  // text-change observers, as a user's edit would. The delegate's textFieldShouldClear is not asked.
  void clearText();

 private:
  explicit TQSearchBar(const platform::Rect& frame);

  void applyAppearance();

  std::shared_ptr<platform::ImageView> searchIcon_;
  std::shared_ptr<platform::Button> deleteIcon_;
};

}  // namespace gamehost
