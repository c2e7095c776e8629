#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace testing_support {

// The pointer of the (virtual) X display, moved and pressed through the X server as a user's would
// be, so input shapes and the window stacking decide who receives it. Points are relative to the
// top-left corner of a GTK window. Each call returns once the X server has the request; the events
// reach GTK in the main context's next iterations.
class SyntheticPointer {
 public:
  explicit SyntheticPointer(GtkWidget* toplevel)
      : display_(gdk_x11_display_get_xdisplay(gtk_widget_get_display(toplevel))), toplevel_(toplevel) {}

  void moveTo(int x, int y) {
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(toplevel_), &originX, &originY);
    XTestFakeMotionEvent(display_, -1, originX + x, originY + y, CurrentTime);
    XSync(display_, False);
  }
  void press() { button(True); }
  void release() { button(False); }
  void clickAt(int x, int y) {
    moveTo(x, y);
    press();
    release();
  }

 private:
  void button(Bool down) {
    XTestFakeButtonEvent(display_, 1, down, CurrentTime);
    XSync(display_, False);
  }

  Display* display_;
  GtkWidget* toplevel_;
};

}  // namespace testing_support
