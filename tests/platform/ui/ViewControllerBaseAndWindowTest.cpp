/*
 * Tests view controllers and windows. A controller loads its view lazily, once, and makes its
 * navigation item on first use. A window takes on a root controller's view and resizes it to fill
 * the window. Showing and keying windows registers them with the shared application and posts a
 * notification. A display handler may replace itself while it is running. A controller may hand
 * its window to another controller during its own viewDidLoad. Globals in the anonymous namespace
 * let display handlers reach the window and report on their captures without capturing them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"
#include "tests/support/LifetimeWitness.h"

using platform::Rect;
using platform::View;
using platform::ViewControllerBase;
using platform::Window;

namespace {

class RecordingController : public ViewControllerBase {
 public:
  std::vector<std::string> calls;

  // The override sets its own small view and records the call, so tests can see when loading
  // happens.
  void loadView() override {
    calls.push_back("loadView");
    setView(std::make_shared<View>(Rect(0, 0, 10, 10)));
  }
  void viewDidLoad() override {
    calls.push_back("viewDidLoad");
    EXPECT_TRUE(isViewLoaded()) << "the view exists when viewDidLoad runs";
    // view() must return the loaded view without starting a second load from within viewDidLoad.
    EXPECT_NE(view(), nullptr) << "reading the view inside viewDidLoad does not load again";
  }
};

// Reached by the display handlers below without a capture, since they outlive their own captures when
// the window runs them in place.
Window* gShownWindow = nullptr;
// Set by the lifetime witness when the handler's captures are destroyed.
bool gHandlerCapturesGone = false;
// One entry per run of the first handler, holding whether its captures were already gone at that
// point.
std::vector<bool> gGoneWhileRunning;

}  // namespace

TEST(ViewControllerBase, LoadsItsViewOnFirstNeedAndOnlyOnce) {
  auto controller = std::make_shared<RecordingController>();
  EXPECT_FALSE(controller->isViewLoaded());
  EXPECT_TRUE(controller->calls.empty()) << "nothing is loaded at creation";
  const auto view = controller->view();
  // The second read returns the same view and leaves the call log at one load.
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"loadView", "viewDidLoad"}));
}

TEST(ViewControllerBase, DefaultViewFillsTheScreenAndShowsTheStatusBar) {
  auto controller = std::make_shared<ViewControllerBase>();
  // With no loadView override, the view is sized to the main screen's bounds.
  EXPECT_EQ(controller->view()->frame(), platform::Screen::main().bounds());
  EXPECT_FALSE(controller->prefersStatusBarHidden());
}

TEST(Window, RootViewControllerViewIsLoadedAndFillsTheWindow) {
  auto window = std::make_shared<Window>(Rect(0, 0, 320, 568));
  auto controller = std::make_shared<RecordingController>();
  window->setRootViewController(controller);
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"loadView", "viewDidLoad"}));
  ASSERT_EQ(window->subviews().size(), 1u);
  EXPECT_EQ(window->subviews()[0], controller->view());
  // The controller's 10 by 10 view is resized to the window's frame.
  EXPECT_EQ(controller->view()->frame(), Rect(0, 0, 320, 568));

  auto next = std::make_shared<RecordingController>();
  window->setRootViewController(next);
  ASSERT_EQ(window->subviews().size(), 1u) << "the previous controller's view leaves";
  EXPECT_EQ(window->subviews()[0], next->view());
}

TEST(Window, MakeKeyAndVisibleShowsRegistersAndAnnounces) {
  auto& application = platform::Application::shared();
  auto first = std::make_shared<Window>(Rect(0, 0, 320, 568));
  auto second = std::make_shared<Window>(Rect(0, 0, 320, 568));
  EXPECT_TRUE(first->isHidden()) << "windows start hidden";

  // The shared int serves only as the observer's token.
  auto observer = std::make_shared<int>(0);
  std::vector<void*> announced;
  platform::NotificationCenter::defaultCenter().addObserver(
      observer, Window::kDidBecomeKeyNotification, nullptr,
      [&](const platform::Notification& n) { announced.push_back(n.object.get()); });

  first->makeKeyAndVisible();
  second->makeKeyAndVisible();
  first->makeKeyWindow();
  // Keying the already-key window again posts nothing. So the three announcements are first,
  // second, then first once more.
  first->makeKeyWindow();

  EXPECT_FALSE(first->isHidden());
  EXPECT_TRUE(first->isKeyWindow());
  EXPECT_FALSE(second->isKeyWindow());
  EXPECT_EQ(application.windows(), (std::vector<std::shared_ptr<Window>>{first, second}))
      << "windows stay in the order they were first shown";
  EXPECT_EQ(announced, (std::vector<void*>{first.get(), second.get(), first.get()}));

  second.reset();
  // The application list drops a window once it is gone.
  EXPECT_EQ(application.windows().size(), 1u) << "a window that is gone drops out";
  // The default center is shared by the whole process, so the observer is removed to keep it out
  // of later tests.
  platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST(Window, ADisplayHandlerThatReplacesItselfRunsToItsEndWithItsCaptures) {
  struct Case {
    const char* name;
    Window::DisplayHandler replacement;
  };
  int replacementCalls = 0;
  const std::vector<Case> cases = {{"cleared", nullptr}, {"replaced", [&] { ++replacementCalls; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = std::make_shared<Window>(Rect(0, 0, 100, 100));
    gShownWindow = window.get();
    gGoneWhileRunning.clear();
    // The witness flags gHandlerCapturesGone once the last copy of the lambda's captures is
    // destroyed.
    window->setDisplayHandler(
        [witness = std::make_shared<testing_support::LifetimeWitness>(gHandlerCapturesGone),
         replacement = c.replacement] {
          // The replacement is installed while this handler is running. The captures must stay
          // alive until the handler returns, because the next lines still read them.
          gShownWindow->setDisplayHandler(replacement);
          gGoneWhileRunning.push_back(gHandlerCapturesGone);
          EXPECT_NE(witness, nullptr);  // a read of the captures after the replacement
        });
    // Changing the background colour makes the window run its display handler in place.
    window->setBackgroundColor(platform::Color::white());
    EXPECT_EQ(gGoneWhileRunning, std::vector<bool>{false}) << "the handler's captures outlive its own run";
    EXPECT_TRUE(gHandlerCapturesGone) << "and go once it has returned";
    window->setBackgroundColor(platform::Color::black());
    EXPECT_EQ(gGoneWhileRunning.size(), 1u) << "the first handler is not run again";
  }
  // Only the "replaced" case installs a handler that counts, and only its second colour change
  // runs it.
  EXPECT_EQ(replacementCalls, 1);
  gShownWindow = nullptr;
}

TEST(ViewControllerBase, HasOneNavigationItemOfItsOwnMadeOnFirstNeed) {
  auto first = std::make_shared<ViewControllerBase>();
  auto second = std::make_shared<ViewControllerBase>();
  const auto item = first->navigationItem();
  EXPECT_EQ(first->navigationItem(), item);
  EXPECT_NE(second->navigationItem(), item);
  // Asking for the navigation item must not load the view.
  EXPECT_FALSE(first->isViewLoaded()) << "the item does not need the view";
  EXPECT_EQ(item->rightBarButtonItem(), nullptr);
  EXPECT_EQ(item->leftBarButtonItem(), nullptr);
  EXPECT_EQ(item->title(), std::nullopt);
}

namespace {

// A splash screen: as soon as its view has loaded it hands its window over to the next controller.
class HandingOver : public ViewControllerBase {
 public:
  HandingOver(std::weak_ptr<Window> window, std::shared_ptr<ViewControllerBase> next)
      : window_(std::move(window)), next_(std::move(next)) {}

  void viewDidLoad() override {
    // The window is held weakly, so the controller does not keep its own window alive; once the
    // window is gone, the hand-over is skipped.
    if (const auto window = window_.lock()) window->setRootViewController(next_);
  }

 private:
  std::weak_ptr<Window> window_;
  std::shared_ptr<ViewControllerBase> next_;
};

}  // namespace

TEST(Window, AControllerThatHandsTheWindowOverWhileItLoadsLeavesOnlyTheLastOnesView) {
  for (const bool callerKeepsTheFirst : {false, true}) {
    SCOPED_TRACE(callerKeepsTheFirst ? "the caller keeps the first controller" : "the window alone holds it");
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 568));
    auto next = std::make_shared<RecordingController>();
    auto first = std::make_shared<HandingOver>(window, next);
    const std::weak_ptr<ViewControllerBase> firstSeen = first;
    // When the first controller is moved in, the window holds its only reference. It is replaced
    // during its own viewDidLoad, so the window must keep it alive until the load finishes.
    window->setRootViewController(callerKeepsTheFirst ? first : std::move(first));

    EXPECT_EQ(window->rootViewController(), next) << "the last call wins";
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0], next->view());
    EXPECT_EQ(next->view()->frame(), Rect(0, 0, 320, 568));
    // The first controller is gone afterwards only when nothing else kept a reference to it.
    EXPECT_EQ(firstSeen.expired(), !callerKeepsTheFirst);
  }
}
