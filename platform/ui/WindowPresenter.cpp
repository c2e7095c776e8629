/*
 * A Window is shown in a GTK toplevel made of three stacked layers: a drawing area for views below
 * the native widgets, a fixed container holding the native views' widgets, and a drawing area for
 * views above them. The window's display handler schedules one high-priority idle sync, which
 * redraws both drawing areas, moves the native widgets to their views' pixel rectangles and
 * reshapes where the top layer takes pointer input. Pointer events on the top layer become the
 * window's touches. A screenshot waits for a sync in which every visible native view is ready plus
 * a settle delay, or for a timeout, then saves the toplevel's pixels as PNG.
 */
#include "platform/ui/WindowPresenter.h"

#include <gtk/gtk.h>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NativeView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Time for the widgets' last frames to reach the display after the content reports it has drawn.
constexpr guint kSettleMilliseconds = 300;

// The pointer's first button stands for the finger; other buttons and hovering touch nothing.
std::optional<TouchPhase> touchPhaseOf(const GdkEvent& event) {
  // E.g. a right-button press gives nullopt, so it touches nothing; a broken grab cancels whatever
  // button was down.
  switch (event.type) {
    case GDK_BUTTON_PRESS:
      if (event.button.button == GDK_BUTTON_PRIMARY) return TouchPhase::Began;
      break;
    case GDK_MOTION_NOTIFY:
      if (event.motion.state & GDK_BUTTON1_MASK) return TouchPhase::Moved;
      break;
    case GDK_BUTTON_RELEASE:
      if (event.button.button == GDK_BUTTON_PRIMARY) return TouchPhase::Ended;
      break;
    case GDK_GRAB_BROKEN: return TouchPhase::Cancelled;
    default: break;
  }
  return std::nullopt;
}

// One native widget, its rectangle in window pixels, and whether it and every ancestor are
// unhidden.
struct PlacedWidget {
  GtkWidget* widget;
  GdkRectangle rect;
  bool visible;
};

// Each edge is rounded on its own and the size is their difference, so touching rectangles share
// an edge; e.g. x 0.4, width 10.2: x rounds to 0, maxX 10.6 to 11, width 11.
GdkRectangle toPixels(const Rect& rect) {
  const Rect r = rect.standardized();
  const int x = static_cast<int>(std::lround(r.origin.x));
  const int y = static_cast<int>(std::lround(r.origin.y));
  return {x, y, static_cast<int>(std::lround(r.maxX())) - x, static_cast<int>(std::lround(r.maxY())) - y};
}

// Depth first in subview order; `visible` passes down, so a hidden ancestor hides its descendants'
// widgets, which are still collected so they stay placed but hidden. Only a visible native view
// that is not ready clears `allReady`, even one with no widget.
void collectNatives(View& view, bool visible, const Rect& rootBounds, std::vector<PlacedWidget>& out,
                    bool& allReady) {
  visible = visible && !view.isHidden();
  if (auto* native = dynamic_cast<NativeView*>(&view)) {
    if (visible && !native->isContentReady()) allReady = false;
    if (auto* widget = static_cast<GtkWidget*>(native->nativeWidget())) {
      // Measured from the root's bounds origin, so pixel 0,0 is that origin, as `drawLayer`
      // translates it.
      Rect rect = view.convertRectToRoot(view.bounds());
      rect.origin.x -= rootBounds.origin.x;
      rect.origin.y -= rootBounds.origin.y;
      out.push_back({widget, toPixels(rect), visible});
    }
  }
  for (const auto& subview : view.subviews()) collectNatives(*subview, visible, rootBounds, out, allReady);
}

// Where a touch would hit one of our views drawn above the native widgets: the rectangles (in window
// pixels) of those that take touches, cut to their superviews' as hit testing cuts them. Views count
// as above as the renderer counts them: once a native view has come before them in drawing order.
class TouchableArea {
 public:
  // Starts as an empty region; owns it, hence no copying.
  explicit TouchableArea(const Rect& rootBounds) : origin_(rootBounds.origin), area_(cairo_region_create()) {}
  ~TouchableArea() { cairo_region_destroy(area_); }
  TouchableArea(const TouchableArea&) = delete;
  TouchableArea& operator=(const TouchableArea&) = delete;

  void collect(const View& view, const cairo_region_t* clip, bool touchable) {
    // A hidden view, or one whose `transform().inverted()` tests false, adds nothing and neither
    // does its subtree.
    if (view.isHidden() || !view.transform().inverted()) return;
    touchable = touchable && view.isUserInteractionEnabled();
    // The view's rectangle cut to its ancestors' region; it clips the subviews and is freed after
    // them.
    cairo_region_t* region = regionOf(view, clip);
    // Native views add no area themselves: the pointer must pass through to their widgets. A later
    // view adds its region only if it and all its ancestors take interaction.
    if (dynamic_cast<const NativeView*>(&view)) {
      passedNative_ = true;
    } else if (touchable && passedNative_) {
      cairo_region_union(area_, region);
    }
    for (const auto& subview : view.subviews()) collect(*subview, region, touchable);
    cairo_region_destroy(region);
  }

  [[nodiscard]] const cairo_region_t* region() const { return area_; }

 private:
  // Hit testing looks for a subview only inside its superview's bounds.
  cairo_region_t* regionOf(const View& view, const cairo_region_t* clip) const {
    Rect rect = view.convertRectToRoot(view.bounds());
    rect.origin.x -= origin_.x;
    rect.origin.y -= origin_.y;
    const GdkRectangle pixels = toPixels(rect);
    cairo_region_t* region = cairo_region_create_rectangle(&pixels);
    if (clip) cairo_region_intersect(region, clip);
    return region;
  }

  Point origin_;
  cairo_region_t* area_;
  bool passedNative_ = false;
};

}  // namespace

struct WindowPresenter::Impl {
  GtkWidget* toplevel = nullptr;
  GtkWidget* below = nullptr;
  GtkWidget* natives = nullptr;
  GtkWidget* above = nullptr;
  // Weak: the presenter does not keep the window alive, and each use locks it first.
  std::weak_ptr<Window> window;
  // Widgets put into `natives` at the last sync, so those gone from the tree can be removed.
  std::set<GtkWidget*> placed;
  // Nonzero while an idle sync is pending, which coalesces requests.
  guint syncSource = 0;
  std::shared_ptr<int> observerToken = std::make_shared<int>(0);

  struct Screenshot {
    std::filesystem::path path;
    ScreenshotDone done;
    guint timeoutSource = 0;
    guint settleSource = 0;
  };
  // At most one pending screenshot; a new request cancels the previous one.
  std::unique_ptr<Screenshot> screenshot;

  Impl() {
    toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_resizable(GTK_WINDOW(toplevel), FALSE);
    GtkWidget* overlay = gtk_overlay_new();
    below = gtk_drawing_area_new();
    natives = gtk_fixed_new();
    above = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(overlay), below);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), natives);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), above);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), above, TRUE);
    gtk_container_add(GTK_CONTAINER(toplevel), overlay);
    g_signal_connect(below, "draw", G_CALLBACK(&Impl::drawBelow), this);
    g_signal_connect(above, "draw", G_CALLBACK(&Impl::drawAbove), this);
    listenForTouches();
    g_signal_connect(toplevel, "delete-event", G_CALLBACK(&Impl::closeRequested), this);
    g_signal_connect(toplevel, "focus-in-event", G_CALLBACK(&Impl::focusIn), this);
    g_signal_connect(toplevel, "focus-out-event", G_CALLBACK(&Impl::focusOut), this);
    fitToScreen();
  }

  ~Impl() {
    if (syncSource) g_source_remove(syncSource);
    cancelScreenshot();
    // The handler captures `this`, so it must go before this object does.
    if (auto shown = window.lock()) shown->setDisplayHandler(nullptr);
    gtk_widget_destroy(toplevel);
  }

  // The size request on `below`, the overlay's main child, sizes the overlay; the resize sizes the
  // non-resizable toplevel.
  void fitToScreen() {
    const Rect screen = Screen::main().bounds();
    const int width = static_cast<int>(std::lround(screen.size.width));
    const int height = static_cast<int>(std::lround(screen.size.height));
    gtk_widget_set_size_request(below, width, height);
    gtk_window_resize(GTK_WINDOW(toplevel), width, height);
  }

  void present(const std::shared_ptr<Window>& shown) {
    // The previous window stops scheduling syncs here; presenting the same window again only
    // re-sets its handler.
    if (auto old = window.lock(); old && old != shown) old->setDisplayHandler(nullptr);
    window = shown;
    if (shown) shown->setDisplayHandler([this] { scheduleSync(); });
    gtk_widget_show_all(toplevel);
    scheduleSync();
  }

  void scheduleSync() {
    // E.g. ten `displayNeeded` calls before the idle runs give one sync.
    if (syncSource) return;
    syncSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &Impl::syncNow, this, nullptr);
  }

  static gboolean syncNow(gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // Cleared before syncing, so a change made during the sync schedules another run instead of
    // being lost.
    self->syncSource = 0;
    self->sync();
    return G_SOURCE_REMOVE;
  }

  void sync() {
    fitToScreen();
    gtk_widget_queue_draw(below);
    gtk_widget_queue_draw(above);
    std::vector<PlacedWidget> found;
    bool ready = true;
    auto shown = window.lock();
    if (shown) collectNatives(*shown, true, shown->bounds(), found, ready);
    placeWidgets(found);
    shapeTouchInput(shown);
    // The settle timer starts only on the first ready sync and is not restarted by later ones;
    // with no window `ready` stays true, so the screenshot proceeds.
    if (screenshot && ready && !screenshot->settleSource) {
      screenshot->settleSource = g_timeout_add(kSettleMilliseconds, &Impl::settled, this);
    }
  }

  // The layer above the native widgets takes the pointer only where it shows views of ours that take
  // touches; elsewhere its input shape lets the pointer through to the widgets below. (Its overlay's
  // pass-through alone does not: the drawing area's own window would still catch every click.)
  void listenForTouches() {
    // Button-1 motion mask: motion arrives only while the first button is held, as `touchPhaseOf`
    // expects.
    gtk_widget_add_events(above, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
    for (const char* signal :
         {"button-press-event", "button-release-event", "motion-notify-event", "grab-broken-event"}) {
      g_signal_connect(above, signal, G_CALLBACK(&Impl::pointerEvent), this);
    }
    // The input shape needs the drawing area's GdkWindow, which exists only once realized;
    // `shapeTouchInput` returns early before then, so a sync is scheduled at realize.
    g_signal_connect_swapped(above, "realize", G_CALLBACK(&Impl::scheduleSyncFor), this);
  }

  void shapeTouchInput(const std::shared_ptr<Window>& shown) {
    GdkWindow* input = gtk_widget_get_window(above);
    if (!input) return;
    // With no window the region stays empty, and the top layer catches the pointer nowhere.
    TouchableArea area(shown ? shown->bounds() : Rect{});
    if (shown) area.collect(*shown, nullptr, true);
    gdk_window_input_shape_combine_region(input, area.region(), 0, 0);
  }

  static gboolean pointerEvent(GtkWidget*, GdkEvent* event, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    const auto phase = touchPhaseOf(*event);
    auto shown = self->window.lock();
    // FALSE leaves events that are no touch to GTK's other handlers.
    if (!phase || !shown) return FALSE;
    gdouble x = 0.0;
    gdouble y = 0.0;
    gdk_event_get_coords(event, &x, &y);
    const Rect b = shown->bounds();
    // Adds back the bounds origin that `drawLayer` took away; e.g. origin (0, 20) and a click at
    // (5, 5) give (5, 25).
    shown->sendTouch(*phase, {x + b.origin.x, y + b.origin.y});
    return TRUE;
  }

  static void scheduleSyncFor(gpointer data) { static_cast<Impl*>(data)->scheduleSync(); }

  void placeWidgets(const std::vector<PlacedWidget>& found) {
    std::set<GtkWidget*> now;
    for (const auto& item : found) {
      now.insert(item.widget);
      // A widget seen for the first time is put; one already in `natives` is only moved, since
      // putting it would give it a second parent.
      if (gtk_widget_get_parent(item.widget) != natives) {
        gtk_fixed_put(GTK_FIXED(natives), item.widget, item.rect.x, item.rect.y);
      } else {
        gtk_fixed_move(GTK_FIXED(natives), item.widget, item.rect.x, item.rect.y);
      }
      // Requests at least one pixel; a zero-sized rectangle is hidden by the next line instead.
      gtk_widget_set_size_request(item.widget, std::max(item.rect.width, 1), std::max(item.rect.height, 1));
      gtk_widget_set_visible(item.widget, item.visible && item.rect.width > 0 && item.rect.height > 0);
    }
    // Widgets no longer in the tree are removed, but only while `natives` is still their parent.
    for (GtkWidget* widget : placed) {
      if (!now.contains(widget) && gtk_widget_get_parent(widget) == natives) {
        gtk_container_remove(GTK_CONTAINER(natives), widget);
      }
    }
    placed = std::move(now);
  }

  void drawLayer(cairo_t* cr, RenderLayer layer) {
    auto shown = window.lock();
    if (!shown) return;
    const Rect b = shown->bounds();
    // Maps the root's bounds space, which `render` draws in, onto the widget's pixels.
    cairo_translate(cr, -b.origin.x, -b.origin.y);
    ViewRenderer::render(cr, *shown, layer);
  }

  static gboolean drawBelow(GtkWidget*, cairo_t* cr, gpointer data) {
    // What no view covers shows as the screen's black.
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_paint(cr);
    // The BelowNative pass stops drawing at the first native view.
    static_cast<Impl*>(data)->drawLayer(cr, RenderLayer::BelowNative);
    return TRUE;
  }

  static gboolean drawAbove(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<Impl*>(data)->drawLayer(cr, RenderLayer::AboveNative);
    return FALSE;
  }

  static gboolean closeRequested(GtkWidget*, GdkEvent*, gpointer) {
    Application::shared().terminate();
    // TRUE stops GTK's default handling, which would destroy the toplevel; terminating the
    // application is left to `terminate`.
    return TRUE;
  }
  static gboolean focusIn(GtkWidget*, GdkEvent*, gpointer) {
    Application::shared().becomeActive();
    return FALSE;
  }
  static gboolean focusOut(GtkWidget*, GdkEvent*, gpointer) {
    Application::shared().resignActive();
    return FALSE;
  }

  void requestScreenshot(std::filesystem::path path, ScreenshotDone done, double timeoutSeconds) {
    cancelScreenshot();
    screenshot = std::make_unique<Screenshot>();
    screenshot->path = std::move(path);
    screenshot->done = std::move(done);
    // Clamped to between zero and one day; e.g. 2.5 seconds gives 2500 ms, and -1 gives 0.
    const auto milliseconds = static_cast<guint>(std::clamp(timeoutSeconds, 0.0, 86400.0) * 1000.0);
    screenshot->timeoutSource = g_timeout_add(milliseconds, &Impl::timedOut, this);
    // A sync checks readiness; without it, an already ready and unchanging window would never
    // start the settle timer.
    scheduleSync();
  }

  void cancelScreenshot() {
    if (!screenshot) return;
    // A source that has fired sets its id to 0 first, so only pending timers are removed.
    if (screenshot->timeoutSource) g_source_remove(screenshot->timeoutSource);
    if (screenshot->settleSource) g_source_remove(screenshot->settleSource);
    screenshot.reset();
  }

  static gboolean timedOut(gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // Cleared first, since `finishScreenshot` cancels and would otherwise remove the very source
    // that is running.
    self->screenshot->timeoutSource = 0;
    log("The page did not finish loading in time; saving the window as it is");
    self->finishScreenshot();
    return G_SOURCE_REMOVE;
  }

  static gboolean settled(gpointer data) {
    auto* self = static_cast<Impl*>(data);
    self->screenshot->settleSource = 0;
    self->finishScreenshot();
    return G_SOURCE_REMOVE;
  }

  void finishScreenshot() {
    const bool written = capture(screenshot->path);
    // Moved out before `cancelScreenshot` frees the request, and called last so it may request
    // another screenshot.
    auto done = std::move(screenshot->done);
    cancelScreenshot();
    if (done) done(written);
  }

  bool capture(const std::filesystem::path& path) {
    // Reads the toplevel from the display, so the native widgets' own pixels are included, unlike
    // a `ViewRenderer` snapshot.
    GdkWindow* gdkWindow = gtk_widget_get_window(toplevel);
    if (!gdkWindow || !gtk_widget_get_mapped(toplevel)) {
      log("Cannot save a screenshot: the window is not on the display");
      return false;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow),
                                                   gdk_window_get_height(gdkWindow));
    if (!pixbuf) {
      log("Cannot read the window's pixels for a screenshot");
      return false;
    }
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
    if (!saved) {
      log("Cannot save the screenshot " + path.string() + ": " + (error ? error->message : "unknown error"));
      g_clear_error(&error);
    }
    g_object_unref(pixbuf);
    return saved;
  }
};

std::unique_ptr<WindowPresenter> WindowPresenter::create() {
  // Unlike `gtk_init`, this returns false instead of exiting when no display opens.
  if (!gtk_init_check(nullptr, nullptr)) {
    log("Cannot open the display; set DISPLAY or run under xvfb-run");
    return nullptr;
  }
  auto presenter = std::unique_ptr<WindowPresenter>(new WindowPresenter(std::make_unique<Impl>()));
  Impl* impl = presenter->impl_.get();
  NotificationCenter::defaultCenter().addObserver(
      impl->observerToken, Window::kDidBecomeKeyNotification, nullptr, [impl](const Notification& notification) {
        // Every window that becomes key replaces the one shown.
        if (auto window = std::dynamic_pointer_cast<Window>(notification.object)) impl->present(window);
      });
  // A window already key when the presenter is made sends no notification, so it is presented
  // here.
  if (auto key = Application::shared().keyWindow()) impl->present(key);
  return presenter;
}

WindowPresenter::WindowPresenter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowPresenter::~WindowPresenter() = default;

void WindowPresenter::present(const std::shared_ptr<Window>& window) { impl_->present(window); }

void WindowPresenter::saveScreenshotWhenLoaded(std::filesystem::path path, ScreenshotDone done,
                                               double timeoutSeconds) {
  impl_->requestScreenshot(std::move(path), std::move(done), timeoutSeconds);
}

// The toplevel as an untyped pointer; `Impl` keeps it and destroys it with itself.
void* WindowPresenter::gtkWindow() const { return impl_->toplevel; }

}  // namespace platform
