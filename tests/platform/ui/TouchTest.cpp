/*
 * Tests touch delivery from a window to its views and to tap gesture recognizers. The Touches
 * fixture builds a window holding a content view, a recording button and a recording view beside
 * it, and sends scripted touch phases through Window::sendTouch. Each recording view logs every
 * touch phase in its own coordinates, so the tests compare logs and recognizer states. Later tests
 * cover a recognizer attached to an ancestor and targets held weakly. They also cover a window
 * that loses its last owner while it is delivering a touch, and a window not held by any shared
 * pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/Window.h"

using platform::GestureRecognizer;
using platform::Point;
using platform::Rect;
using platform::TapGestureRecognizer;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::View;
using platform::Window;
using State = platform::GestureRecognizer::State;

namespace {

// Logs each touch it receives with where it is in the view.
class RecordingView : public View {
 public:
  // The log is held by reference, so it must outlive the view.
  RecordingView(const Rect& frame, std::vector<std::string>& log) : View(frame), log_(log) {}
  void touchesBegan(const TouchEvent& event) override { record("began", event); }
  void touchesMoved(const TouchEvent& event) override { record("moved", event); }
  void touchesEnded(const TouchEvent& event) override { record("ended", event); }
  void touchesCancelled(const TouchEvent& event) override { record("cancelled", event); }

 private:
  void record(const char* phase, const TouchEvent& event) {
    // The location is converted into this view's coordinates and truncated to whole numbers. A
    // touch at window point (20, 20) on the button at (10, 10) logs as "10,10".
    const Point at = event.locationIn(*this);
    log_.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                   std::to_string(static_cast<int>(at.y)));
  }

  // In the fixture, the logs are declared before the views that hold references to them. Members
  // are destroyed in reverse order, so each log outlives its view.
  std::vector<std::string>& log_;
};

struct Step {
  TouchPhase phase;
  Point at;
};

// A shown window with a button at (10, 10, 100, 40) that has a tap recognizer, and a second view
// beside it at (200, 10, 100, 40).
class Touches : public testing::Test {
 protected:
  // The window must be shown, because a hidden window takes no touches (see
  // ATouchWhereNoViewTakesItGoesNowhere).
  Touches() {
    window->setHidden(false);
    window->addSubview(content);
    content->addSubview(button);
    content->addSubview(beside);
    // The target checks that it is handed the same recognizer that was tapped, and counts the
    // taps.
    tap->addTarget([this](GestureRecognizer& recognizer) {
      EXPECT_EQ(&recognizer, tap.get());
      ++taps;
    });
    button->addGestureRecognizer(tap);
  }

  void send(const std::vector<Step>& steps) {
    for (const auto& step : steps) window->sendTouch(step.phase, step.at);
  }

  std::vector<std::string> buttonLog;
  std::vector<std::string> besideLog;
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>(Rect(0, 0, 320, 568));
  std::shared_ptr<View> content = std::make_shared<View>(Rect(0, 0, 320, 568));
  std::shared_ptr<RecordingView> button = std::make_shared<RecordingView>(Rect(10, 10, 100, 40), buttonLog);
  std::shared_ptr<RecordingView> beside = std::make_shared<RecordingView>(Rect(200, 10, 100, 40), besideLog);
  std::shared_ptr<TapGestureRecognizer> tap = std::make_shared<TapGestureRecognizer>();
  int taps = 0;
};

struct TapCase {
  const char* title;
  std::vector<Step> steps;
  State state;
  std::vector<std::string> buttonLog;
  // gtest uses this to print only the case title when a parameter is shown.
  friend void PrintTo(const TapCase& item, std::ostream* out) { *out << item.title; }
};

}  // namespace

TEST_F(Touches, ATapIsRecognizedAndTakesTheTouchFromTheView) {
  using enum TouchPhase;
  // The slop is the distance a touch may drift and still count as a tap. A drift of 7 points stays
  // inside it, and a drift of 11 points leaves it. A recognized tap cancels the view's touch
  // instead of ending it. A tap that ends at x = 112 lies outside the 100-wide button at x = 10,
  // so it fails.
  const TapCase cases[] = {
      {"a tap", {{Began, {20, 20}}, {Ended, {22, 21}}}, State::Recognized, {"began 10,10", "cancelled 12,11"}},
      {"a wobble within the slop",
       {{Began, {20, 20}}, {Moved, {27, 27}}, {Ended, {30, 20}}},
       State::Recognized,
       {"began 10,10", "moved 17,17", "cancelled 20,10"}},
      {"moved beyond the slop and back",
       {{Began, {20, 20}}, {Moved, {31, 20}}, {Ended, {20, 20}}},
       State::Failed,
       {"began 10,10", "moved 21,10", "ended 10,10"}},
      {"ended beyond the slop", {{Began, {20, 20}}, {Ended, {20, 31}}}, State::Failed, {"began 10,10", "ended 10,21"}},
      {"ended outside the view",
       {{Began, {105, 20}}, {Ended, {112, 20}}},
       State::Failed,
       {"began 95,10", "ended 102,10"}},
      {"cancelled", {{Began, {20, 20}}, {Cancelled, {20, 20}}}, State::Cancelled, {"began 10,10", "cancelled 10,10"}},
  };
  // The same fixture and recognizer are reused for every case, so the log and the count are
  // cleared first. The recognizer must accept a new touch after its previous state.
  for (const auto& item : cases) {
    SCOPED_TRACE(item.title);
    buttonLog.clear();
    taps = 0;
    send(item.steps);
    EXPECT_EQ(tap->state(), item.state);
    EXPECT_EQ(taps, item.state == State::Recognized ? 1 : 0);
    EXPECT_EQ(buttonLog, item.buttonLog);
  }
}

TEST_F(Touches, TheTouchedViewKeepsTheTouchWhereverItGoes) {
  // The touch begins on the button and is moved over the view beside it. The button still gets the
  // whole touch, in its own coordinates (250 - 10 = 240).
  send({{TouchPhase::Began, {20, 20}}, {TouchPhase::Moved, {250, 20}}, {TouchPhase::Ended, {250, 20}}});
  EXPECT_EQ(buttonLog, (std::vector<std::string>{"began 10,10", "moved 240,10", "ended 240,10"}));
  EXPECT_TRUE(besideLog.empty());
}

TEST_F(Touches, ANewTouchCancelsTheOneUnderWay) {
  // A second began phase cancels the button's touch at its last known point before the beside view
  // starts its own touch.
  send({{TouchPhase::Began, {20, 20}}, {TouchPhase::Began, {210, 20}}, {TouchPhase::Ended, {210, 20}}});
  EXPECT_EQ(buttonLog, (std::vector<std::string>{"began 10,10", "cancelled 10,10"}));
  EXPECT_EQ(besideLog, (std::vector<std::string>{"began 10,10", "ended 10,10"}));
}

TEST_F(Touches, ATouchWhereNoViewTakesItGoesNowhere) {
  // x = -5 lies outside the window, so no view takes the touch, and the following end is dropped
  // too.
  send({{TouchPhase::Began, {-5, 20}}, {TouchPhase::Ended, {20, 20}}});
  window->setHidden(true);
  send({{TouchPhase::Began, {20, 20}}, {TouchPhase::Ended, {20, 20}}});
  EXPECT_TRUE(buttonLog.empty());
  EXPECT_EQ(taps, 0);
}

TEST_F(Touches, RecognizersOfTheTouchedViewsAncestorsHearItsTouches) {
  auto label = std::make_shared<View>(Rect(20, 20, 10, 10));
  // The label sits at (20, 20) inside beside, so window point (225, 35) hits the label, which is
  // (25, 25) in beside's coordinates.
  beside->addSubview(label);
  // Adding the recognizer to beside takes it off the button.
  beside->addGestureRecognizer(tap);
  EXPECT_TRUE(button->gestureRecognizers().empty()) << "a recognizer belongs to one view";

  send({{TouchPhase::Began, {225, 35}}, {TouchPhase::Ended, {225, 35}}});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(besideLog, (std::vector<std::string>{"began 25,25", "cancelled 25,25"}))
      << "the label passes its touch on to the view with the recognizer";
}

TEST_F(Touches, ARecognizerHoldsItsTargetWeakly) {
  struct Target {
    int taps = 0;
    void tapped(GestureRecognizer&) { ++taps; }
  };
  auto target = std::make_shared<Target>();
  // The target is passed as a shared pointer and kept only weakly, next to the fixture's lambda
  // target.
  tap->addTarget(target, &Target::tapped);
  send({{TouchPhase::Began, {20, 20}}, {TouchPhase::Ended, {20, 20}}});
  EXPECT_EQ(target->taps, 1);
  target.reset();
  send({{TouchPhase::Began, {20, 20}}, {TouchPhase::Ended, {20, 20}}});
  // After the target is gone only the fixture's lambda still counts, so its total rises to 2
  // across both taps.
  EXPECT_EQ(taps, 2) << "the other target still hears the tap";
}

namespace {

// Runs `letGo` when its touch ends or is cancelled.
class LettingGoView : public View {
 public:
  // Stands in for a handler that drops the last owner of its window from inside a touch callback.
  LettingGoView(const Rect& frame, std::function<void()> letGo) : View(frame), letGo_(std::move(letGo)) {}
  void touchesEnded(const TouchEvent&) override { letGo_(); }
  void touchesCancelled(const TouchEvent&) override { letGo_(); }

 private:
  std::function<void()> letGo_;
};

struct LetGoCase {
  const char* title;
  std::vector<Step> steps;
  // When true, the tap recognizer's action drops the window, instead of the view's own end or
  // cancel callback.
  bool byRecognizer;
};

}  // namespace

// Whoever presents a window may hold it only while it hands the window a touch; a handler that lets
// the last owner go must not leave the window reading itself after it is gone.
TEST(WindowTouches, AWindowLetGoWhileItDeliversATouchLastsUntilTheDeliveryEnds) {
  using enum TouchPhase;
  const LetGoCase cases[] = {
      {"the touched view ends its touch", {{Began, {20, 20}}, {Ended, {20, 20}}}, false},
      {"a tap recognizer's action", {{Began, {20, 20}}, {Ended, {20, 20}}}, true},
      {"a new touch cancels the one under way", {{Began, {20, 20}}, {Began, {210, 20}}}, false},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.title);
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 568));
    window->setHidden(false);
    // The lambda captures the shared pointer by reference, so calling it releases the test's only
    // strong reference to the window.
    const auto letGo = [&window] { window.reset(); };
    auto touched = std::make_shared<LettingGoView>(Rect(10, 10, 100, 40), letGo);
    window->addSubview(touched);
    window->addSubview(std::make_shared<View>(Rect(200, 10, 100, 40)));
    if (item.byRecognizer) {
      auto tap = std::make_shared<TapGestureRecognizer>();
      tap->addTarget([&letGo](GestureRecognizer&) { letGo(); });
      touched->addGestureRecognizer(tap);
    }
    const std::weak_ptr<Window> watched = window;
    // A raw pointer keeps the loop from holding ownership, so the window must keep itself alive
    // for the length of each sendTouch.
    Window* shown = window.get();
    for (const auto& step : item.steps) shown->sendTouch(step.phase, step.at);
    EXPECT_TRUE(watched.expired()) << "the window goes once the touch is delivered";
  }
}

TEST(WindowTouches, AWindowHeldByNoSharedPointerStillTakesTouches) {
  // The window is on the stack with no shared owner, which is the case the window must handle
  // without locking a pointer to itself.
  Window window(Rect(0, 0, 320, 568));
  window.setHidden(false);
  std::vector<std::string> log;
  window.addSubview(std::make_shared<RecordingView>(Rect(0, 0, 100, 40), log));
  window.sendTouch(TouchPhase::Began, {20, 20});
  window.sendTouch(TouchPhase::Ended, {20, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"began 20,20", "ended 20,20"}));
}
