/*
 * Lazily loads the controller's view, with `loadStarted_` preventing reruns, and makes the
 * navigation item on first request, keeping it for every later call.
 */
#include "platform/ui/ViewControllerBase.h"

#include "platform/ui/Screen.h"

namespace platform {

std::shared_ptr<View> ViewControllerBase::view() {
  if (view_ || loadStarted_) return view_;
  loadStarted_ = true;
  loadView();
  viewDidLoad();
  return view_;
}

std::shared_ptr<NavigationItem> ViewControllerBase::navigationItem() {
  // Each later call returns this same item.
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>();
  return navigationItem_;
}

void ViewControllerBase::loadView() { setView(std::make_shared<View>(Screen::main().bounds())); }

}  // namespace platform
