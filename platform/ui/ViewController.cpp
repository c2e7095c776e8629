/*
 * The view is loaded lazily: the first `view()` marks loading started, then runs `loadView` and
 * `viewDidLoad`; `loadStarted_` prevents any rerun.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Screen.h"

namespace platform {

std::shared_ptr<View> ViewController::view() {
  if (view_ || loadStarted_) return view_;
  loadStarted_ = true;
  loadView();
  viewDidLoad();
  return view_;
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::main().bounds())); }

}  // namespace platform
