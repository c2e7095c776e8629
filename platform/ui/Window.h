#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TouchEvent.h"
#include "platform/ui/View.h"

namespace platform {

class ViewControllerBase;

// The root of a view tree shown on the screen. A window starts hidden; `makeKeyAndVisible` shows it,
// adds it to the application's windows and makes it the key window. Whoever presents it on a display
// sets the display handler, which hears of every visible change in the tree, and hands it the touches.
class Window : public View {
 public:
  // Posted with the window as object when it becomes the key window.
  static constexpr const char* kDidBecomeKeyNotification = "UIWindowDidBecomeKeyNotification";

  explicit Window(const Rect& frame);

  // Hidden, with a zero frame, as a new window starts.
  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<Window>(Rect{}); }

  [[nodiscard]] std::shared_ptr<ViewControllerBase> rootViewController() const { return rootViewController_; }
  // Loads the controller's view when needed, sizes it to the window's bounds and makes it the
  // window's content in place of the previous controller's view. When the loading sets another root
  // controller, that later call wins: its view alone is the window's content.
  void setRootViewController(std::shared_ptr<ViewControllerBase> controller);

  void makeKeyAndVisible();
  void makeKeyWindow();
  [[nodiscard]] bool isKeyWindow() const;

  using DisplayHandler = std::function<void()>;
  void setDisplayHandler(DisplayHandler handler) { displayHandler_ = std::move(handler); }
  // Called by the views of the tree when something visible changed.
  void displayNeeded() const;

  // Delivers one phase of the window's touch (one at a time; a touch that begins while another is
  // under way cancels that one). Began hit-tests for the touched view, which keeps the touch, with the
  // gesture recognizers of it and its ancestors, until the touch ends or is cancelled. The recognizers
  // hear each phase before the view; once one of them recognizes, the view's touch is cancelled and
  // the view hears no more of it. The window holds itself for the call, so a handler may let go of its
  // last owner.
  void sendTouch(TouchPhase phase, Point locationInWindow);

 protected:
  [[nodiscard]] const Window* asWindow() const override { return this; }

 private:
  struct Touch {
    std::shared_ptr<View> view;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    Point location;
    bool viewCancelled = false;
  };

  void beginTouch(Point location);
  static void deliverToView(Touch& touch, const TouchEvent& event);

  std::shared_ptr<Touch> touch_;
  std::shared_ptr<ViewControllerBase> rootViewController_;
  DisplayHandler displayHandler_;
};

}  // namespace platform
