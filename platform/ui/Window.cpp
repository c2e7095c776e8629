#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewControllerBase.h"

namespace platform {
namespace {

std::vector<std::shared_ptr<GestureRecognizer>> recognizersAlong(std::shared_ptr<View> view) {
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  for (; view; view = view->superview()) {
    const auto& attached = view->gestureRecognizers();
    recognizers.insert(recognizers.end(), attached.begin(), attached.end());
  }
  return recognizers;
}

bool anyRecognized(const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers) {
  return std::any_of(recognizers.begin(), recognizers.end(), [](const auto& recognizer) {
    return recognizer->state() == GestureRecognizer::State::Recognized;
  });
}

}  // namespace

Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

void Window::setRootViewController(std::shared_ptr<ViewControllerBase> controller) {
  if (controller == rootViewController_) return;
  const auto alive = keepAlive();
  if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
  rootViewController_ = controller;
  if (!controller) return;
  // Held here: loading the view may hand the window to another controller (a splash screen that
  // passes on at once), and the window then lets this one go while it loads.
  const auto content = controller->view();
  if (!content) return;
  content->setFrame(bounds());
  // The last call wins: a controller that took the window meanwhile keeps it, with its view alone.
  if (rootViewController_ != controller) return;
  addSubview(content);
}

void Window::makeKeyAndVisible() {
  const auto alive = keepAlive();
  setHidden(false);
  makeKeyWindow();
}

void Window::makeKeyWindow() {
  Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

void Window::displayNeeded() const {
  // A copy, so a handler that replaces itself (a presenter letting go of the window) runs to its end.
  if (const DisplayHandler running = displayHandler_) running();
}

void Window::sendTouch(TouchPhase phase, Point locationInWindow) {
  // Whoever hands us the touch may hold us only while it does, and a handler may let that go.
  const auto alive = keepAlive();
  if (phase == TouchPhase::Began) beginTouch(locationInWindow);
  // Kept here: a handler may start or end touches of its own.
  const auto touch = touch_;
  if (!touch) return;
  touch->location = locationInWindow;
  const TouchEvent event{phase, locationInWindow};
  for (const auto& recognizer : touch->recognizers) recognizer->handleTouch(event);
  deliverToView(*touch, event);
  if ((phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) && touch_ == touch) touch_.reset();
}

void Window::beginTouch(Point location) {
  if (touch_) sendTouch(TouchPhase::Cancelled, touch_->location);
  auto hit = hitTest(location);
  touch_ = hit ? std::make_shared<Touch>(Touch{hit, recognizersAlong(hit), location}) : nullptr;
}

void Window::deliverToView(Touch& touch, const TouchEvent& event) {
  if (touch.viewCancelled) return;
  if (anyRecognized(touch.recognizers) || event.phase == TouchPhase::Cancelled) {
    touch.viewCancelled = true;
    touch.view->touchesCancelled({TouchPhase::Cancelled, event.locationInWindow});
    return;
  }
  switch (event.phase) {
    case TouchPhase::Began: touch.view->touchesBegan(event); break;
    case TouchPhase::Moved: touch.view->touchesMoved(event); break;
    case TouchPhase::Ended: touch.view->touchesEnded(event); break;
    case TouchPhase::Cancelled: break;
  }
}

}  // namespace platform
