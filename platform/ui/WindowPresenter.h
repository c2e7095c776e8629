#pragma once
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class Window;

// Shows the key window on the display: a GTK window the size of the main screen (in points, one
// point per GTK pixel), with no status bar area. Our views are drawn by ViewRenderer in two layers,
// below and above the native views' widgets, which are placed over their views' rectangles and
// follow every change of them. A transform maps onto a widget as the rectangle it covers on screen:
// a web view squeezed to 90 % of its height gets a widget of that smaller height.
//
// The pointer's first button makes touches (Window::sendTouch) where it presses one of our views that
// take touches above the native widgets; everywhere else it reaches the widgets as usual.
//
// Closing the window ends the application; window focus is the application's activation.
// Needs GLib's main loop (RunLoop's GLib backend) to run.
class WindowPresenter {
 public:
  // Opens the display; none, with the reason logged, when there is no display.
  [[nodiscard]] static std::unique_ptr<WindowPresenter> create();
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Shows `window` in place of the one shown before. The window that becomes key is shown by itself.
  void present(const std::shared_ptr<Window>& window);

  // Once the shown window's native views have all loaded and drawn their content, writes a PNG of the
  // GTK window to `path` and calls `done` with whether it was written. Without that after
  // `timeoutSeconds`, it writes the window as it is then. A later call replaces an earlier pending one.
  using ScreenshotDone = std::function<void(bool written)>;
  void saveScreenshotWhenLoaded(std::filesystem::path path, ScreenshotDone done, double timeoutSeconds = 30.0);

  // The GtkWindow; for tests.
  [[nodiscard]] void* gtkWindow() const;

 private:
  struct Impl;
  explicit WindowPresenter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
