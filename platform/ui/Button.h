#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/geometry/EdgeInsets.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

enum class ButtonType { Custom = 0, System = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5 };

// A control that shows a title and an image over a background image, each chosen by the control's state.
//
// Every piece of per-state content is an object of its own: a state without its own value shows the
// normal state's, and its getter hands out the normal state's very object, so a caller can tell a
// value that falls back from one that was set equal to the normal one. Values are looked up by the
// exact state (highlighted and selected together is a state of its own) before falling back.
//
// The image sits left of the title; the pair is placed in the bounds less the content insets by the
// content alignments, and each part is then moved by its own insets as if the pair were placed in the
// content rectangle less those insets. The background image is stretched over the bounds.
class Button : public Control {
 public:
  // The blue of a system button's title.
  static constexpr Color kSystemBlue = Color::rgba(0.0, 122.0 / 255.0, 1.0);
  static constexpr double kTitleFontSize = 15.0;

  // A button is made only here: it holds its title label and image view as subviews from the start.
  [[nodiscard]] static std::shared_ptr<Button> buttonWithType(ButtonType type);

  [[nodiscard]] ButtonType buttonType() const { return type_; }
  // A new button of this one's type, as buttonWithType makes it.
  [[nodiscard]] std::shared_ptr<View> newInstance() const override;

  // Setters taking an object keep that very object; a null one clears the state's own value. Setters
  // taking a value make a new object of it.
  [[nodiscard]] std::shared_ptr<const std::string> titleForState(ControlState state) const;
  void setTitle(std::shared_ptr<const std::string> title, ControlState state);
  void setTitle(const std::string& title, ControlState state);
  void setTitle(std::nullptr_t, ControlState state);
  [[nodiscard]] std::shared_ptr<Image> imageForState(ControlState state) const;
  void setImage(std::shared_ptr<Image> image, ControlState state);
  [[nodiscard]] std::shared_ptr<Image> backgroundImageForState(ControlState state) const;
  void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
  [[nodiscard]] std::shared_ptr<const Color> titleColorForState(ControlState state) const;
  void setTitleColor(std::shared_ptr<const Color> color, ControlState state);
  void setTitleColor(const Color& color, ControlState state);
  [[nodiscard]] std::shared_ptr<const Color> titleShadowColorForState(ControlState state) const;
  void setTitleShadowColor(std::shared_ptr<const Color> color, ControlState state);
  void setTitleShadowColor(const Color& color, ControlState state);

  // What the current state shows.
  [[nodiscard]] std::shared_ptr<const std::string> currentTitle() const { return titleForState(state()); }
  [[nodiscard]] std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
  [[nodiscard]] std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }
  [[nodiscard]] std::shared_ptr<const Color> currentTitleColor() const { return titleColorForState(state()); }

  // The label that shows the title; its font is the button's title font.
  [[nodiscard]] const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  [[nodiscard]] const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  [[nodiscard]] EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  [[nodiscard]] EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  [[nodiscard]] EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);

  // Places the image view and the title label for the current bounds, content and font. Drawing does
  // it first, so changes made straight to the title label or the frame show.
  void layoutSubviews();

  void draw(cairo_t* context) const override;

 protected:
  void appearanceChanged() override;

 private:
  explicit Button(ButtonType type);

  struct StateContent {
    std::shared_ptr<const std::string> title;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> backgroundImage;
    std::shared_ptr<const Color> titleColor;
    std::shared_ptr<const Color> titleShadowColor;
  };

  // The state's own value, or the normal state's when the state has none.
  template <typename Value>
  [[nodiscard]] Value valueForState(Value StateContent::*field, ControlState state) const;
  template <typename Value>
  void setValue(Value StateContent::*field, Value value, ControlState state);
  // Shows the current state's title, colours and image.
  void updateContent();
  void placeParts() const;
  [[nodiscard]] Color defaultTitleColor() const;

  ButtonType type_;
  std::map<ControlState, StateContent> content_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets contentEdgeInsets_;
  EdgeInsets titleEdgeInsets_;
  EdgeInsets imageEdgeInsets_;
};

}  // namespace platform
