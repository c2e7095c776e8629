#pragma once
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

// Manages one view. The view is made on first need: `view()` then runs `loadView` and, once the view
// exists, `viewDidLoad` exactly once. Controllers are owned by shared pointers; as objects they can be
// the targets of controls' actions.
class ViewControllerBase : public Object, public std::enable_shared_from_this<ViewControllerBase> {
 public:
  ViewControllerBase() = default;
  ~ViewControllerBase() override = default;

  // The view, loaded when needed. While `loadView` runs it answers what has been set so far; a
  // `loadView` that sets none is not run again.
  [[nodiscard]] std::shared_ptr<View> view();
  [[nodiscard]] bool isViewLoaded() const { return view_ != nullptr; }
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

  // Makes the view; by default a plain view the size of the main screen.
  virtual void loadView();
  virtual void viewDidLoad() {}
  [[nodiscard]] virtual bool prefersStatusBarHidden() const { return false; }
  virtual void didReceiveMemoryWarning() {}

  // This controller's own item, made on first need.
  [[nodiscard]] std::shared_ptr<NavigationItem> navigationItem();

 private:
  std::shared_ptr<View> view_;
  std::shared_ptr<NavigationItem> navigationItem_;
  bool loadStarted_ = false;
};

}  // namespace platform
