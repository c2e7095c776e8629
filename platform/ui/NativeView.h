#pragma once
#include "platform/ui/View.h"

namespace platform {

// A view whose content a toolkit widget shows (a web view, for one). The renderer draws only its
// background; whoever presents the window places the widget over the view's rectangle.
class NativeView : public View {
 public:
  using View::View;

  // The GtkWidget that shows the content, made on first call; null when the view has no on-screen
  // backend (as in headless tests).
  [[nodiscard]] virtual void* nativeWidget() = 0;
  // True once the content has loaded and been drawn at least once. The view asks for redisplay when
  // this becomes true.
  [[nodiscard]] virtual bool isContentReady() const = 0;
};

}  // namespace platform
