#pragma once
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {

class ViewControllerBase;

// The root of a view tree shown on the screen. A window starts hidden; `makeKeyAndVisible` shows it,
// adds it to the application's windows and makes it the key window. Whoever presents it on a display
// sets the display handler, which hears of every visible change in the tree.
class Window : public View {
 public:
  // Posted with the window as object when it becomes the key window.
  static constexpr const char* kDidBecomeKeyNotification = "UIWindowDidBecomeKeyNotification";

  explicit Window(const Rect& frame);

  [[nodiscard]] std::shared_ptr<ViewControllerBase> rootViewController() const { return rootViewController_; }
  // Loads the controller's view when needed, sizes it to the window's bounds and makes it the
  // window's content in place of the previous controller's view.
  void setRootViewController(std::shared_ptr<ViewControllerBase> controller);

  void makeKeyAndVisible();
  void makeKeyWindow();
  [[nodiscard]] bool isKeyWindow() const;

  using DisplayHandler = std::function<void()>;
  void setDisplayHandler(DisplayHandler handler) { displayHandler_ = std::move(handler); }
  // Called by the views of the tree when something visible changed.
  void displayNeeded() const;

 protected:
  [[nodiscard]] const Window* asWindow() const override { return this; }

 private:
  std::shared_ptr<ViewControllerBase> rootViewController_;
  DisplayHandler displayHandler_;
};

}  // namespace platform
