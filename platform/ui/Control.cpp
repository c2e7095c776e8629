/*
 * Implements a control's target-action list, its enabled, selected and highlighted flags, and
 * touch tracking. State setters go through `change`, which ignores an unchanged value and
 * otherwise calls appearanceChanged, which subclasses override to reshow their content. A touch
 * that begins on an enabled control starts tracking: the control is highlighted while the touch
 * stays inside its bounds and sends drag, up-inside, up-outside or cancel events to the matching
 * targets. Touches on a disabled control, or touches the control is not tracking, go to View's
 * handlers.
 */
#include "platform/ui/Control.h"

#include "platform/ui/TouchEvent.h"

namespace platform {

template <typename Value>
void Control::change(Value& field, Value value) {
  if (field == value) return;
  // Holds the control while appearanceChanged runs.
  const auto alive = keepAlive();
  field = value;
  appearanceChanged();
}

std::shared_ptr<View> Control::newInstance() const { return std::make_shared<Control>(); }

void Control::addTarget(const std::weak_ptr<Object>& target, Action action, ControlEvents events) {
  // An empty action is dropped, so sending never calls an empty function.
  if (!action) return;
  targetActions_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const Object* target, ControlEvents events) {
  // Removing TouchDown from an entry registered for TouchDown and TouchUpInside leaves
  // TouchUpInside; an entry left with no events is erased below.
  const auto kept = ~static_cast<std::uint32_t>(events);
  for (auto& entry : targetActions_) {
    // A null target removes the events from every entry, including entries whose target has
    // expired.
    if (!target || entry.target.lock().get() == target) {
      entry.events = static_cast<ControlEvents>(static_cast<std::uint32_t>(entry.events) & kept);
    }
  }
  std::erase_if(targetActions_,
                [](const TargetAction& entry) { return static_cast<std::uint32_t>(entry.events) == 0; });
}

void Control::sendActionsForControlEvents(ControlEvents events) {
  // A copy: an action may add or remove targets, or drop the last reference to a target.
  const auto entries = targetActions_;
  for (const auto& entry : entries) {
    if (!intersects(entry.events, events)) continue;
    // Expired targets are skipped but stay registered until removed; the locked pointer keeps the
    // target alive while its action runs.
    if (auto target = entry.target.lock()) entry.action(*target, *this);
  }
}

void Control::setEnabled(bool enabled) { change(enabled_, enabled); }

void Control::setSelected(bool selected) { change(selected_, selected); }

void Control::setHighlighted(bool highlighted) { change(highlighted_, highlighted); }

ControlState Control::state() const {
  // The flags combine, so a disabled, selected control is Disabled | Selected, which Button looks
  // up as a state of its own.
  auto state = ControlState::Normal;
  if (highlighted_) state = state | ControlState::Highlighted;
  if (!enabled_) state = state | ControlState::Disabled;
  if (selected_) state = state | ControlState::Selected;
  return state;
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) { change(verticalAlignment_, alignment); }

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
  change(horizontalAlignment_, alignment);
}

void Control::touchesBegan(const TouchEvent& event) {
  // A disabled control does not track; the touch is handled as a plain view would handle it.
  if (!enabled_) {
    View::touchesBegan(event);
    return;
  }
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  sendActionsForControlEvents(ControlEvents::TouchDown);
}

void Control::touchesMoved(const TouchEvent& event) {
  if (!tracking_) {
    View::touchesMoved(event);
    return;
  }
  const bool wasInside = touchInside_;
  touchInside_ = bounds().contains(event.locationIn(*this));
  setHighlighted(touchInside_);
  // Enter or exit is sent only when the touch crosses the edge, and before the inside or outside
  // drag event that every move sends.
  if (touchInside_ != wasInside) {
    sendActionsForControlEvents(touchInside_ ? ControlEvents::TouchDragEnter : ControlEvents::TouchDragExit);
  }
  sendActionsForControlEvents(touchInside_ ? ControlEvents::TouchDragInside : ControlEvents::TouchDragOutside);
}

void Control::touchesEnded(const TouchEvent& event) {
  if (!tracking_) {
    View::touchesEnded(event);
    return;
  }
  // Whether the touch is inside is judged at the ending touch's location, before endTracking
  // clears the flags.
  const bool inside = bounds().contains(event.locationIn(*this));
  // Tracking ends and the highlight drops before targets hear the up event, so they see the
  // control unhighlighted.
  endTracking();
  sendActionsForControlEvents(inside ? ControlEvents::TouchUpInside : ControlEvents::TouchUpOutside);
}

void Control::touchesCancelled(const TouchEvent& event) {
  if (!tracking_) {
    View::touchesCancelled(event);
    return;
  }
  endTracking();
  sendActionsForControlEvents(ControlEvents::TouchCancel);
}

void Control::endTracking() {
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
}

void Control::appearanceChanged() { setNeedsDisplay(); }

}  // namespace platform
