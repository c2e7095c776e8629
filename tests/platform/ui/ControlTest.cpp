/*
 * Tests how a control turns touches sent through a window into control events, and tracks its
 * highlight while doing so. It also tests how the control combines its flags into a state bit set,
 * and how it keeps weakly held targets with actions per event mask. A fixture puts a control
 * inside a container control in a shown window. Every touch event of both is logged into EventLog
 * objects, with a star marking a sender that was highlighted when the action ran. The other tests
 * call sendActionsForControlEvents directly, to check adding, removing and dispatching targets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

using platform::Control;
using platform::ControlEvents;
using platform::ControlState;
using platform::Object;
using platform::Point;
using platform::Rect;
using platform::TouchPhase;

namespace {

// Lines of the events it hears, by name, with a "*" while the sender is highlighted.
struct EventLog : Object {
  std::vector<std::string> lines;
};

// Registers one action per touch event, each capturing its own name, so a single target hears all
// of them and the log keeps the order they fired in.
void listen(const std::shared_ptr<EventLog>& log, Control& control) {
  const std::pair<ControlEvents, const char*> names[] = {
      {ControlEvents::TouchDown, "down"},
      {ControlEvents::TouchDragInside, "drag inside"},
      {ControlEvents::TouchDragOutside, "drag outside"},
      {ControlEvents::TouchDragEnter, "enter"},
      {ControlEvents::TouchDragExit, "exit"},
      {ControlEvents::TouchUpInside, "up inside"},
      {ControlEvents::TouchUpOutside, "up outside"},
      {ControlEvents::TouchCancel, "cancel"},
  };
  for (const auto& [events, name] : names) {
    control.addTarget(
        log,
        [name](Object& target, Control& sender) {
          // The target arrives as Object&. The cast holds because only EventLog objects are
          // registered through this helper.
          static_cast<EventLog&>(target).lines.push_back(std::string(name) + (sender.isHighlighted() ? "*" : ""));
        },
        events);
  }
}

struct Step {
  TouchPhase phase;
  Point at;
};

// A shown window with a control at (10, 10, 100, 40) inside an enabled container control.
class ControlTouches : public testing::Test {
 protected:
  // The container is itself an enabled control, so when the inner control is disabled its touches
  // can be seen arriving there instead.
  ControlTouches() {
    window->setHidden(false);
    window->addSubview(container);
    container->addSubview(control);
    listen(log, *control);
    listen(containerLog, *container);
  }

  void send(const std::vector<Step>& steps) {
    for (const auto& step : steps) window->sendTouch(step.phase, step.at);
  }

  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>(Rect(0, 0, 320, 480));
  std::shared_ptr<Control> container = std::make_shared<Control>(Rect(0, 0, 320, 480));
  std::shared_ptr<Control> control = std::make_shared<Control>(Rect(10, 10, 100, 40));
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  std::shared_ptr<EventLog> containerLog = std::make_shared<EventLog>();
};

struct TouchCase {
  const char* title;
  std::vector<Step> steps;
  std::vector<std::string> events;
  friend void PrintTo(const TouchCase& item, std::ostream* out) { *out << item.title; }
};

TEST_F(ControlTouches, TouchesBecomeEventsAndTheControlIsHighlightedWhileTheFingerIsInside) {
  using enum TouchPhase;
  // The control spans x 10 to 110. Moving to x 150 sends "exit" with the highlight already off,
  // then "drag outside". Coming back to x 30 sends "enter" highlighted. "up inside" carries no
  // star because the highlight is dropped before it is sent. X 110 is the right edge, x plus
  // width, and is expected to count as outside. A touch begun elsewhere cancels the one under way.
  const TouchCase cases[] = {
      {"a tap", {{Began, {20, 20}}, {Ended, {22, 21}}}, {"down*", "up inside"}},
      {"out and back in",
       {{Began, {20, 20}}, {Moved, {150, 20}}, {Moved, {30, 20}}, {Ended, {30, 20}}},
       {"down*", "exit", "drag outside", "enter*", "drag inside*", "up inside"}},
      {"lifted outside",
       {{Began, {20, 20}}, {Moved, {150, 20}}, {Ended, {150, 20}}},
       {"down*", "exit", "drag outside", "up outside"}},
      {"lifted just past the edge", {{Began, {20, 20}}, {Ended, {110, 20}}}, {"down*", "up outside"}},
      {"cancelled", {{Began, {20, 20}}, {Moved, {25, 20}}, {Cancelled, {25, 20}}}, {"down*", "drag inside*", "cancel"}},
      {"cancelled by a new touch elsewhere", {{Began, {20, 20}}, {Began, {200, 200}}}, {"down*", "cancel"}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.title);
    log->lines.clear();
    send(item.steps);
    EXPECT_EQ(log->lines, item.events);
    EXPECT_FALSE(control->isHighlighted()) << "no highlight once the touch is over";
    EXPECT_FALSE(control->isTracking());
    // Ends any touch still under way, such as the one begun at (200, 200), so the next case starts
    // with no touch being tracked.
    send({{Ended, {200, 200}}});
  }
}

// The disabled control hears nothing. The container, which fills the window, tracks the touch
// instead and logs a highlighted down and then up inside.
TEST_F(ControlTouches, ADisabledControlPassesItsTouchesToItsSuperview) {
  control->setEnabled(false);
  send({{TouchPhase::Began, {20, 20}}, {TouchPhase::Ended, {20, 20}}});
  EXPECT_TRUE(log->lines.empty());
  EXPECT_EQ(containerLog->lines, (std::vector<std::string>{"down*", "up inside"}));
}

// Highlighted is bit 1, disabled bit 2 and selected bit 4. So highlighted, not enabled and
// selected gives 1 | 2 | 4 = 7, and enabled with no other flag gives 0.
TEST(Control, StateCombinesTheFlags) {
  struct Case {
    bool highlighted, enabled, selected;
    std::uint32_t state;
  };
  const Case cases[] = {
      {false, true, false, 0}, {true, true, false, 1}, {false, false, false, 2},
      {false, true, true, 4},  {true, false, true, 7},
  };
  for (const auto& item : cases) {
    Control control;
    control.setHighlighted(item.highlighted);
    control.setEnabled(item.enabled);
    control.setSelected(item.selected);
    EXPECT_EQ(static_cast<std::uint32_t>(control.state()), item.state);
  }
  EXPECT_EQ(ControlState::Highlighted | ControlState::Selected, static_cast<ControlState>(5));
}

TEST(Control, RemovingATargetStopsOnlyTheGivenEventsOfThatTarget) {
  Control control;
  auto first = std::make_shared<EventLog>();
  auto second = std::make_shared<EventLog>();
  const auto record = [](const char* line) {
    return [line](Object& target, Control&) { static_cast<EventLog&>(target).lines.emplace_back(line); };
  };
  control.addTarget(first, record("first"), ControlEvents::TouchDown | ControlEvents::TouchUpInside);
  control.addTarget(second, record("second"), ControlEvents::AllTouchEvents);

  // Removing only TouchDown from the first target leaves its TouchUpInside action. The second
  // target covers every touch event and hears both sends.
  control.removeTarget(first.get(), ControlEvents::TouchDown);
  control.sendActionsForControlEvents(ControlEvents::TouchDown);
  control.sendActionsForControlEvents(ControlEvents::TouchUpInside);
  EXPECT_EQ(first->lines, std::vector<std::string>{"first"}) << "touch up inside stays";
  EXPECT_EQ(second->lines, (std::vector<std::string>{"second", "second"}));

  // A null target removes the given events from every target. The last send therefore adds
  // nothing, and the total stays at the 3 lines already logged.
  control.removeTarget(nullptr, ControlEvents::AllEvents);
  control.sendActionsForControlEvents(ControlEvents::AllEvents);
  EXPECT_EQ(first->lines.size() + second->lines.size(), 3u);
}

TEST(Control, TargetsAreHeldWeaklyAndMayBeMemberFunctions) {
  struct Counter : Object {
    int taps = 0;
    void tapped(Control&) { ++taps; }
  };
  Control control;
  auto counter = std::make_shared<Counter>();
  // This is the member-function form, called on the target as a Counter. A send whose mask holds
  // both bits runs the action once, not once per bit, and TouchDown alone does not match it.
  control.addTarget(counter, &Counter::tapped, ControlEvents::TouchUpInside);
  control.sendActionsForControlEvents(ControlEvents::TouchUpInside | ControlEvents::TouchDown);
  control.sendActionsForControlEvents(ControlEvents::TouchDown);
  EXPECT_EQ(counter->taps, 1);

  std::weak_ptr<Counter> gone = counter;
  counter.reset();
  EXPECT_TRUE(gone.expired()) << "the control does not keep its target alive";
  // This send meets a target that has already expired.
  control.sendActionsForControlEvents(ControlEvents::TouchUpInside);
}

TEST(Control, AnActionMayRemoveTargetsWhileTheEventIsSent) {
  Control control;
  auto log = std::make_shared<EventLog>();
  // The first action removes every target while TouchDown is being sent. The second action still
  // runs for that send, because the send works from the targets registered when it began. The next
  // send finds none, so "second" is logged once.
  control.addTarget(
      log, [](Object&, Control& sender) { sender.removeTarget(nullptr, ControlEvents::AllEvents); },
      ControlEvents::TouchDown);
  control.addTarget(
      log, [](Object& target, Control&) { static_cast<EventLog&>(target).lines.emplace_back("second"); },
      ControlEvents::TouchDown);
  control.sendActionsForControlEvents(ControlEvents::TouchDown);
  control.sendActionsForControlEvents(ControlEvents::TouchDown);
  EXPECT_EQ(log->lines, std::vector<std::string>{"second"}) << "the event under way reaches every action";
}

}  // namespace
