/*
 * Checks that each view or window change that asks its window for a redraw keeps the changed view
 * and the window alive until the window's display handler returns, even when the handler drops the
 * last owner of either. A Change pairs a setUp, which builds a view of some kind in a fresh window
 * or uses the window itself, with an apply that makes one change. The test keeps only the window
 * and releases its own pointer to the view. It installs a handler that, on its first call, either
 * drops the window or takes the view out of it. After the change it checks that the handler ran
 * and that the released owners are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"

using platform::AffineTransform;
using platform::Color;
using platform::Rect;
using platform::View;
using platform::Window;

namespace {

// A change that asks for a redraw: `setUp` gives the view it is made on, a new subview of the window
// or the window itself, and `apply` makes it.
struct Change {
  std::string name;
  // The pointer setUp returns is released by the test, so for a subview the window's subview list
  // becomes its only owner.
  std::function<std::shared_ptr<View>(Window& window)> setUp;
  std::function<void(View& view)> apply;
};

template <typename Kind>
std::shared_ptr<Kind> made() {
  // Buttons are made through their type factory, and every other kind with a 100 by 40 frame.
  if constexpr (std::is_same_v<Kind, platform::Button>) {
    return platform::Button::buttonWithType(platform::ButtonType::Custom);
  } else {
    return std::make_shared<Kind>(Rect(0, 0, 100, 40));
  }
}

// The change made on a new subview of the kind, held by the window alone, after `prepare`.
template <typename Kind, typename Apply>
Change onSubview(std::string name, Apply apply, std::function<void(Kind&)> prepare = nullptr) {
  // prepare runs after the view is added, so its setup happens while the view is already in the
  // window, before any handler is installed.
  return {std::move(name),
          [prepare](Window& window) {
            auto view = made<Kind>();
            window.addSubview(view);
            if (prepare) prepare(*view);
            return std::shared_ptr<View>(view);
          },
          [apply](View& view) { apply(static_cast<Kind&>(view)); }};
}

// The change made on the window itself, after `prepare`.
template <typename Apply>
Change onWindow(std::string name, Apply apply, std::function<void(Window&)> prepare = nullptr) {
  return {std::move(name),
          [prepare](Window& window) {
            if (prepare) prepare(window);
            // shared_from_this hands out another owner of the window, which the test releases at
            // once, so the test's window pointer stays the last owner.
            return window.shared_from_this();
          },
          [apply](View& view) { apply(static_cast<Window&>(view)); }};
}

class ThreeRows : public platform::TableViewDataSource {
 public:
  // Three rows of default cells, so table changes have rows to lay out.
  long numberOfRowsInSection(platform::TableView&, long) override { return 3; }
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath&) override {
    return std::make_shared<platform::TableViewCell>();
  }
};

std::shared_ptr<platform::Image> dot() {
  // The drawing does nothing, because only a new image object is needed, not its pixels.
  return platform::Image::imageWithDrawing({2, 2}, 1.0, [](cairo_t*) {});
}

void addChildWithChild(View& view) {
  // Builds a child with a child of its own under the view, so a later change can move that
  // grandchild straight into the view.
  auto child = std::make_shared<View>();
  child->addSubview(std::make_shared<View>());
  view.addSubview(child);
}

std::shared_ptr<View> grandchild(const View& view) { return view.subviews().back()->subviews().back(); }

// Each prepare puts the view in the state its change needs. A right view is set before changing
// its mode, and text before moving the selection. The field becomes first responder before typing,
// deleting or ending editing. A table gets its data source before the row height, offset or
// reload, and the window gets a root view controller before replacing it.
std::vector<Change> changes(const std::shared_ptr<ThreeRows>& rows) {
  using namespace platform;
  return {
      onSubview<View>("frame", [](View& v) { v.setFrame(Rect(1, 2, 30, 40)); }),
      onSubview<View>("bounds", [](View& v) { v.setBounds(Rect(0, 0, 30, 40)); }),
      onSubview<View>("center",
                      [](View& v) {
                        v.setCenter({5, 5});
                      }),
      onSubview<View>("transform", [](View& v) { v.setTransform(AffineTransform::makeScale(2, 2)); }),
      onSubview<View>("hidden", [](View& v) { v.setHidden(true); }),
      onSubview<View>("background colour", [](View& v) { v.setBackgroundColor(Color::white()); }),
      onSubview<View>("clips to bounds", [](View& v) { v.setClipsToBounds(true); }),
      onSubview<View>("user interaction", [](View& v) { v.setUserInteractionEnabled(false); }),
      onSubview<View>("alpha", [](View& v) { v.setAlpha(0.5); }),
      onSubview<View>("content mode", [](View& v) { v.setContentMode(ContentMode::Center); }),
      onSubview<View>("adds a subview", [](View& v) { v.addSubview(std::make_shared<View>()); }),
      onSubview<View>(
          "moves a subview in", [](View& v) { v.addSubview(grandchild(v)); }, [](View& v) { addChildWithChild(v); }),
      onSubview<View>(
          "sends a subview back", [](View& v) { v.sendSubviewToBack(*v.subviews().back()); },
          [](View& v) {
            v.addSubview(std::make_shared<View>());
            v.addSubview(std::make_shared<View>());
          }),
      onSubview<Label>("label text", [](Label& l) { l.setText("text"); }),
      onSubview<Label>("label attributed text", [](Label& l) { l.setAttributedText(AttributedString("text")); }),
      onSubview<Label>("label font", [](Label& l) { l.setFont(Font::systemFontOfSize(20)); }),
      onSubview<Label>("label text colour", [](Label& l) { l.setTextColor(Color::white()); }),
      onSubview<Label>("label alignment", [](Label& l) { l.setTextAlignment(TextAlignment::Center); }),
      onSubview<Label>("label lines", [](Label& l) { l.setNumberOfLines(2); }),
      onSubview<ImageView>("image", [](ImageView& i) { i.setImage(dot()); }),
      onSubview<Button>("button title", [](Button& b) { b.setTitle("title", ControlState::Normal); }),
      onSubview<Button>("button image", [](Button& b) { b.setImage(dot(), ControlState::Normal); }),
      onSubview<Button>("button selected", [](Button& b) { b.setSelected(true); }),
      onSubview<Button>("button enabled", [](Button& b) { b.setEnabled(false); }),
      onSubview<Button>("button content insets",
                        [](Button& b) {
                          b.setContentEdgeInsets({1, 2, 3, 4});
                        }),
      onSubview<Button>("button alignment",
                        [](Button& b) { b.setContentHorizontalAlignment(ContentHorizontalAlignment::Left); }),
      onSubview<TextField>("field text", [](TextField& f) { f.setText("text"); }),
      onSubview<TextField>("field font", [](TextField& f) { f.setFont(Font::systemFontOfSize(20)); }),
      onSubview<TextField>("field placeholder", [](TextField& f) { f.setPlaceholder("hint"); }),
      onSubview<TextField>("field border", [](TextField& f) { f.setBorderStyle(TextBorderStyle::Line); }),
      onSubview<TextField>("field left view", [](TextField& f) { f.setLeftView(std::make_shared<View>()); }),
      onSubview<TextField>(
          "field right view mode", [](TextField& f) { f.setRightViewMode(TextFieldViewMode::Always); },
          [](TextField& f) { f.setRightView(std::make_shared<View>()); }),
      onSubview<TextField>("field clear button", [](TextField& f) { f.setClearButtonMode(TextFieldViewMode::Always); }),
      onSubview<TextField>(
          "field selection",
          [](TextField& f) {
            f.setSelectedTextRange(f.textRangeFromPosition(f.beginningOfDocument(), f.beginningOfDocument()));
          },
          [](TextField& f) { f.setText("ab"); }),
      onSubview<TextField>("field begins editing", [](TextField& f) { f.becomeFirstResponder(); }),
      onSubview<TextField>(
          "field types", [](TextField& f) { f.insertText("a"); }, [](TextField& f) { f.becomeFirstResponder(); }),
      onSubview<TextField>(
          "field deletes", [](TextField& f) { f.deleteBackward(); },
          [](TextField& f) {
            f.becomeFirstResponder();
            f.insertText("ab");
          }),
      onSubview<TextField>(
          "field ends editing", [](TextField& f) { f.resignFirstResponder(); },
          [](TextField& f) { f.becomeFirstResponder(); }),
      onSubview<TextView>("text view text", [](TextView& t) { t.setText("text"); }),
      onSubview<TextView>("text view offset",
                          [](TextView& t) {
                            t.setContentOffset({0, 10});
                          }),
      onSubview<TableView>("table data source", [rows](TableView& t) { t.setDataSource(rows); }),
      onSubview<TableView>(
          "table row height", [](TableView& t) { t.setRowHeight(10); },
          [rows](TableView& t) { t.setDataSource(rows); }),
      onSubview<TableView>(
          "table offset",
          [](TableView& t) {
            t.setContentOffset({0, 10});
          },
          [rows](TableView& t) { t.setDataSource(rows); }),
      onSubview<TableView>(
          "table reloads", [](TableView& t) { t.reloadData(); }, [rows](TableView& t) { t.setDataSource(rows); }),
      onWindow("window frame", [](Window& w) { w.setFrame(Rect(0, 0, 200, 200)); }),
      onWindow("window adds a subview", [](Window& w) { w.addSubview(std::make_shared<View>()); }),
      onWindow(
          "window moves a subview in", [](Window& w) { w.addSubview(grandchild(w)); },
          [](Window& w) { addChildWithChild(w); }),
      onWindow("window shows itself", [](Window& w) { w.makeKeyAndVisible(); }),
      onWindow(
          "window replaces its root view controller",
          [](Window& w) { w.setRootViewController(std::make_shared<ViewControllerBase>()); },
          [](Window& w) { w.setRootViewController(std::make_shared<ViewControllerBase>()); }),
  };
}

// Which owner the display handler drops.
enum class LetsGo { TheWindow, TheView };

}  // namespace

// A window's display handler may let go of the window's last owner (a presenter dropping the window
// it shows), or take the changed view out of the window that alone held it. A change that asked for
// the redraw may still have work to do on the view or the window when the handler returns, so every
// one keeps both until it returns, and no longer.
TEST(DisplayHandlerLettingGo, EveryChangeThatAsksForARedrawOutlivesTheHandlersLettingGo) {
  const auto rows = std::make_shared<ThreeRows>();
  for (const LetsGo letsGo : {LetsGo::TheWindow, LetsGo::TheView}) {
    for (const auto& change : changes(rows)) {
      SCOPED_TRACE(change.name + (letsGo == LetsGo::TheWindow ? ", the window let go" : ", the view taken out"));
      auto window = std::make_shared<Window>(Rect(0, 0, 320, 568));
      auto target = change.setUp(*window);
      // For window changes the target is the window itself, so only the case that drops the window
      // applies.
      if (target == window && letsGo == LetsGo::TheView) continue;
      View* changed = target.get();
      const std::weak_ptr<View> watchedView = target;
      const std::weak_ptr<Window> watchedWindow = window;
      // Only the window owns the view from here on. `changed` is a raw pointer, usable only while
      // that ownership lasts.
      target.reset();
      bool pending = true;
      window->setDisplayHandler([&] {
        // pending makes the handler act on its first call only. Further redraw requests, including
        // any made while the view or window is being torn down, return at once.
        if (!std::exchange(pending, false)) return;
        if (letsGo == LetsGo::TheWindow) {
          // The test's pointer is the window's last owner, so the window is destroyed inside the
          // handler, with the change still under way.
          window.reset();
        } else {
          // Taking the view out drops the window's hold, which is the view's last owner.
          changed->removeFromSuperview();
        }
      });
      // The change goes through the raw pointer. Whatever it keeps alive must last until the
      // handler returns and be released by the time apply returns.
      change.apply(*changed);
      EXPECT_FALSE(pending) << "the change asks for a redraw";
      // In both cases the view is gone. When the window is dropped, the destroyed window releases
      // its subviews, and a window target is the window itself.
      EXPECT_TRUE(watchedView.expired()) << "the view goes once the change is made";
      // The window outlives the change only when the view was taken out instead.
      EXPECT_EQ(watchedWindow.expired(), letsGo == LetsGo::TheWindow);
    }
  }
}
