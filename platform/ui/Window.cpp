#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/ViewControllerBase.h"

namespace platform {

Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

void Window::setRootViewController(std::shared_ptr<ViewControllerBase> controller) {
  if (controller == rootViewController_) return;
  if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
  rootViewController_ = std::move(controller);
  if (!rootViewController_) return;
  if (auto content = rootViewController_->view()) {
    content->setFrame(bounds());
    addSubview(content);
  }
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void Window::makeKeyWindow() {
  Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

void Window::displayNeeded() const {
  if (displayHandler_) displayHandler_();
}

}  // namespace platform
