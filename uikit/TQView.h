#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace gamehost {

// Conveniences for every view: a background colour from a colour text, a tap handler, a shallow copy,
// frame setters, a snapshot and two ways of playing a transition. Main thread only.
class TQView {
 public:
  using TapBlock = std::function<void(const std::shared_ptr<platform::View>& view)>;
  // The key the tap block is kept under on its view.
  static constexpr const char* kGestureBlockKey = "GESTURE_BLOCK";
  // The key the layer transition runs under; a new one replaces one still running.
  static constexpr const char* kAnimationKey = "animation";

  TQView() = delete;

  // Raises "Error Color" for a text that is not six characters long, leaving the colour as it was.
  static void setBackgroundColorHex(platform::View& view, const std::optional<std::string>& hex);
  // Always "": the colour is not read back.
  [[nodiscard]] static std::string backgroundColorHex(const platform::View& view);

  // Adds one more single-tap recognizer on each call and keeps only the latest block (none removes it).
  // Taps reach the block only while the view takes touches. Nothing happens without a view.
  static void addTapEventWithBlock(const std::shared_ptr<platform::View>& view, TapBlock block);
  // The recognizers' action: runs the view's block once the tap is recognized.
  static void tapped(platform::GestureRecognizer& recognizer);

  // A new view of the receiver's class with its background colour, frame, interaction flag, content
  // mode and alpha; nothing else. Throws std::logic_error for a view class without its own
  // newInstance() (see InstanceOfOwnClass).
  [[nodiscard]] static std::shared_ptr<platform::View> copy(const platform::View& view);

  // Each replaces the named members of the frame and keeps the others.
  static void quicklySetOriginX(platform::View& view, double x, double width);
  static void quicklySetOriginY(platform::View& view, double y, double height);
  static void quicklySetOriginX(platform::View& view, double x);
  static void quicklySetOriginY(platform::View& view, double y);
  static void quicklySetWidth(platform::View& view, double width);
  static void quicklySetHeight(platform::View& view, double height);

  // The view's rendering at scale 1.0 whatever the screen's, the size of its bounds.
  [[nodiscard]] static std::shared_ptr<platform::Image> screenShot(const platform::View& view);

  // A view transition of 0.3 s through the older animation interface.
  static void playAnimatedWithTransition(const std::shared_ptr<platform::View>& view,
                                         platform::ViewAnimationTransition transition);
  // A layer transition of the type and subtype (passed on as they are) under "animation"; once the
  // duration has passed the view's transform is set back to the one it had at the call. Nothing happens
  // without a view.
  static void playAnimationWithAnimationType(const std::shared_ptr<platform::View>& view, const std::string& type,
                                             const std::optional<std::string>& subtype, double duration);

 private:
  static void setFrame(platform::View& view, std::optional<double> x, std::optional<double> y,
                       std::optional<double> width, std::optional<double> height);
};

}  // namespace gamehost
