// Runs WebKitGTK for real, inside the window presenter, on a virtual display (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPresenter.h"
#include "platform/web/ScriptWebView.h"
#include "platform/web/WebEngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/SyntheticPointer.h"
#include "tests/support/TempDir.h"

using platform::AffineTransform;
using platform::Color;
using platform::Rect;
using platform::ScriptMessage;
using platform::ScriptValue;
using testing_support::rgbAt;
using testing_support::runMainContextUntil;

namespace {

// Posts seven messages of different kinds to the notification channel while the page runs: a
// string, a number, an object, an array, null, a boolean, and last the computed
// overscroll-behavior-y of the root element. The first test expects that last value to read none
// once the view's bounce is off.
constexpr const char* kPage = R"(<!doctype html>
<html><head><style>html, body { margin: 0; height: 100%; background: #00aa00; }</style></head>
<body><script>
  const channel = window.webkit.messageHandlers.notification;
  channel.postMessage("3^");
  channel.postMessage(42);
  channel.postMessage({a: 1});
  channel.postMessage([1, "x"]);
  channel.postMessage(null);
  channel.postMessage(true);
  channel.postMessage(getComputedStyle(document.documentElement).overscrollBehaviorY);
</script></body></html>)";

// Reports where the page is pressed.
constexpr const char* kPressPage = R"(<!doctype html>
<html><head><style>html, body { margin: 0; height: 100%; background: #00aa00; }</style></head>
<body><script>
  const channel = window.webkit.messageHandlers.notification;
  document.addEventListener("mousedown", (event) => channel.postMessage(`pressed ${event.clientX} ${event.clientY}`));
  window.addEventListener("load", () => channel.postMessage("loaded"));
</script></body></html>)";

// Records the phase of each touch it receives, so a test can tell whether a gesture recognizer
// cancelled the touch or the touch ran to its end.
class TouchRecordingView : public platform::View {
 public:
  using View::View;
  std::vector<std::string> phases;

  void touchesBegan(const platform::TouchEvent&) override { phases.emplace_back("began"); }
  void touchesMoved(const platform::TouchEvent&) override {
    // A run of moves is kept as one entry, so the expected sequence does not depend on how many
    // motion events the pointer made. In these tests a began entry always comes first, so back()
    // has an element.
    if (phases.back() != "moved") phases.emplace_back("moved");
  }
  void touchesEnded(const platform::TouchEvent&) override { phases.emplace_back("ended"); }
  void touchesCancelled(const platform::TouchEvent&) override { phases.emplace_back("cancelled"); }
};

// Handler for the page's notification channel; it checks the channel name and keeps each body in
// arrival order for the tests to compare.
struct Recorder : platform::ScriptMessageHandler {
  std::vector<ScriptValue> bodies;
  void didReceiveScriptMessage(platform::UserContentController&, const ScriptMessage& message) override {
    EXPECT_EQ(message.name, "notification");
    bodies.push_back(message.body);
  }
};

// A plain view of the given frame filled with one colour, used for our own views around the page.
std::shared_ptr<platform::View> coloured(const Rect& frame, Color color) {
  auto view = std::make_shared<platform::View>(frame);
  view->setBackgroundColor(color);
  return view;
}

// A 320 x 568 screen with a presenter, a window of its size and a web view of its size that records
// the page's messages.
class WebKitWindow : public testing::Test {
 protected:
  // The engine maker is set before any web view is built, and the handler is added to the
  // configuration before the ScriptWebView is built from it. This way the view gets a WebKit
  // engine and the notification channel. A null presenter means there is no display, and the test
  // stops there.
  void SetUp() override {
    presenter = platform::WindowPresenter::create();
    ASSERT_TRUE(presenter) << "needs a display: run under xvfb-run";
    platform::WebEngineFactory::setMaker(&platform::WebKitEngine::make);
    // The screen is set to 320 by 568; screen() returns this as its bounds, and the screenshot
    // checks expect this size.
    platform::Screen::main().setMode({{320, 568}, 1});
    window = std::make_shared<platform::Window>(screen());
    auto configuration = std::make_shared<platform::WebViewConfiguration>();
    configuration->userContentController->addScriptMessageHandler(recorder, "notification");
    web = std::make_shared<platform::ScriptWebView>(screen(), configuration);
  }

  [[nodiscard]] static Rect screen() { return platform::Screen::main().bounds(); }

  // Writes the page into the temporary folder and loads it through a file URL. Loading is
  // asynchronous, so callers wait on the main context for the page's messages.
  void load(const char* page) {
    testing_support::writeFile(folder / "index.html", page);
    const auto url = platform::URL::fromString("file://" + (folder / "index.html").string());
    web->loadRequest(platform::URLRequest::requestWithURL(url));
  }

  std::unique_ptr<platform::WindowPresenter> presenter;
  testing_support::TempDir folder;
  std::shared_ptr<platform::Window> window;
  // Made at construction so SetUp can register it; the fixture keeps it alive for the whole test.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<platform::ScriptWebView> web;
};

}  // namespace

// The web view sits over a red backdrop, under a blue strip covering the bottom 50 pixels and
// under a small yellow square near the top left. The screenshot then shows whether the page is
// drawn in the right order among our views.
TEST_F(WebKitWindow, ShowsThePageBetweenOurViewsAndDeliversItsMessages) {
  auto content = coloured(screen(), Color::rgba(1, 0, 0));
  web->setScrollBounces(false);
  content->addSubview(web);
  content->addSubview(coloured(Rect(0, 518, 320, 50), Color::rgba(0, 0, 1)));
  content->addSubview(coloured(Rect(10, 10, 20, 20), Color::rgba(1, 1, 0)));
  window->addSubview(content);
  window->makeKeyAndVisible();

  // Squeezes the view vertically by 518/568. The frame of 320 by 518 then spans y 0 to 518 and
  // leaves the bottom 50 pixels to the blue strip.
  web->setTransform(AffineTransform::makeScale(1.0, 518.0 / 568.0));
  web->setFrame(Rect(0, 0, 320, 518));
  load(kPage);

  std::optional<bool> written;
  // The callback reports whether the PNG was written; the optional stays empty until that happens.
  presenter->saveScreenshotWhenLoaded(folder / "shot.png", [&](bool ok) { written = ok; }, 20.0);
  // Runs the main loop until the screenshot is done and all seven page messages have arrived, in
  // either order.
  ASSERT_TRUE(runMainContextUntil([&] { return written.has_value() && recorder->bodies.size() >= 7; }));
  EXPECT_TRUE(*written);

  using Kind = ScriptValue::Kind;
  // Each body carries a kind and a text form: objects and arrays come back as compact JSON, and
  // null and true come back as their literals.
  const std::vector<ScriptValue> expected = {
      {Kind::String, "3^"},         {Kind::Number, "42"}, {Kind::Object, R"({"a":1})"}, {Kind::Array, R"([1,"x"])"},
      {Kind::Null, "null"},         {Kind::Boolean, "true"}, {Kind::String, "none"},
  };
  EXPECT_EQ(recorder->bodies, expected) << "the last one says the page does not bounce";

  // The GTK widget behind the view. Its allocation must match the transformed frame, 320 by 518,
  // not the screen height.
  auto* widget = static_cast<GtkWidget*>(web->nativeWidget());
  EXPECT_EQ(gtk_widget_get_allocated_width(widget), 320);
  EXPECT_EQ(gtk_widget_get_allocated_height(widget), 518) << "the widget covers the squeezed frame";

  platform::CairoSurface shot(cairo_image_surface_create_from_png((folder / "shot.png").c_str()));
  ASSERT_EQ(cairo_surface_status(shot.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(shot.get()), 320);
  EXPECT_EQ(cairo_image_surface_get_height(shot.get()), 568);
  // Pixels are sampled in screenshot coordinates: y 300 lies on the page, y 550 lies in the strip
  // from 518 to 568, and (20, 20) lies in the yellow square from 10 to 30. Each expected value is
  // the colour set for that region.
  EXPECT_EQ(rgbAt(shot.get(), 160, 300), 0x00AA00u) << "the page";
  EXPECT_EQ(rgbAt(shot.get(), 160, 550), 0x0000FFu) << "our view below the page";
  EXPECT_EQ(rgbAt(shot.get(), 20, 20), 0xFFFF00u) << "our view above the page";

  // The widget follows the view's frame.
  web->setTransform(AffineTransform::identity());
  web->setFrame(Rect(0, 0, 320, 300));
  // Resizing and hiding reach the widget through the main loop, so each change is awaited with a
  // ten second limit instead of being checked at once.
  EXPECT_TRUE(runMainContextUntil([&] { return gtk_widget_get_allocated_height(widget) == 300; }, std::chrono::seconds(10)));
  web->setHidden(true);
  EXPECT_TRUE(runMainContextUntil([&] { return !gtk_widget_get_visible(widget); }, std::chrono::seconds(10)));
}

// Our views sit above the page: a blue banner over the bottom 50 pixels with a tap recognizer, and
// a yellow label at the top left that takes no touches. The web view fills the window behind them.
TEST_F(WebKitWindow, PointerOnOurViewsAboveThePageTouchesThemAndElsewhereReachesThePage) {
  auto banner = std::make_shared<TouchRecordingView>(Rect(0, 518, 320, 50));
  banner->setBackgroundColor(Color::rgba(0, 0, 1));
  int taps = 0;
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  tap->addTarget([&](platform::GestureRecognizer&) { ++taps; });
  banner->addGestureRecognizer(tap);
  auto label = coloured(Rect(0, 0, 100, 40), Color::rgba(1, 1, 0));
  label->setUserInteractionEnabled(false);
  window->addSubview(web);
  window->addSubview(banner);
  window->addSubview(label);
  window->makeKeyAndVisible();
  load(kPressPage);

  const auto received = [&](const std::string& text) {
    // True once the latest page message has the given text, so a match means the page saw that
    // press.
    return runMainContextUntil([&] { return !recorder->bodies.empty() && recorder->bodies.back().text == text; });
  };
  // Waits for the page's load message before clicking, so the mousedown listener is already in
  // place.
  ASSERT_TRUE(received("loaded"));
  // The pointer acts on the presenter's top-level GTK window, and its coordinates are window
  // pixels.
  testing_support::SyntheticPointer pointer(static_cast<GtkWidget*>(presenter->gtkWindow()));

  pointer.clickAt(160, 540);
  ASSERT_TRUE(runMainContextUntil([&] { return taps == 1; })) << "a click on the banner taps it";
  // The test expects the recognizer to end the banner's touch with cancelled instead of ended once
  // it has recognized the tap.
  EXPECT_EQ(banner->phases, (std::vector<std::string>{"began", "cancelled"})) << "the tap took the touch";

  pointer.clickAt(20, 20);
  // The label covers (20, 20) but has interaction turned off, so the press reaches the page. The
  // client coordinates match the window coordinates because the web view starts at the window's
  // origin.
  EXPECT_TRUE(received("pressed 20 20")) << "our view that takes no touches lets the pointer through";
  pointer.clickAt(160, 300);
  EXPECT_TRUE(received("pressed 160 300"));

  // Pressed on the banner and released over the page: the banner keeps the touch; no tap.
  banner->phases.clear();
  pointer.moveTo(160, 540);
  pointer.press();
  pointer.moveTo(160, 300);
  pointer.release();
  // Waits for ended: the move off the banner stays with the banner, so no tap is counted and the
  // page gets no mousedown.
  ASSERT_TRUE(runMainContextUntil([&] { return !banner->phases.empty() && banner->phases.back() == "ended"; }));
  EXPECT_EQ(banner->phases, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_EQ(taps, 1);

  pointer.clickAt(160, 200);
  EXPECT_TRUE(received("pressed 160 200"));
  std::vector<std::string> pressed;
  // Gathers the text of every message. Only the load message and the three page presses may
  // appear, in order, with nothing from the banner click or the drag.
  for (const auto& body : recorder->bodies) pressed.push_back(body.text);
  EXPECT_EQ(pressed, (std::vector<std::string>{"loaded", "pressed 20 20", "pressed 160 300", "pressed 160 200"}))
      << "the page heard nothing of the banner's touches";
}
