#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

// Bit sets numbered as the mobile platform numbers them, so that values stored or compared by
// number (a copy visits the states by value) mean the same here.
enum class ControlState : std::uint32_t {
  Normal = 0,
  Highlighted = 1,
  Disabled = 2,
  Selected = 4,
  Application = 0xFF0000,
  Reserved = 0xFF000000,
};

enum class ControlEvents : std::uint32_t {
  TouchDown = 1,
  TouchDownRepeat = 2,
  TouchDragInside = 4,
  TouchDragOutside = 8,
  TouchDragEnter = 16,
  TouchDragExit = 32,
  TouchUpInside = 64,
  TouchUpOutside = 128,
  TouchCancel = 256,
  ValueChanged = 4096,
  EditingDidBegin = 65536,
  EditingChanged = 131072,
  EditingDidEnd = 262144,
  EditingDidEndOnExit = 524288,
  AllTouchEvents = 0xFFF,
  AllEditingEvents = 0xF0000,
  AllEvents = 0xFFFFFFFF,
};

constexpr ControlState operator|(ControlState a, ControlState b) {
  return static_cast<ControlState>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ControlEvents operator|(ControlEvents a, ControlEvents b) {
  return static_cast<ControlEvents>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// Whether the two sets share any bit.
constexpr bool intersects(ControlEvents a, ControlEvents b) {
  return (static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b)) != 0;
}

enum class ContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };
enum class ContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };

// A view that turns touches into control events and sends each event's actions to their targets.
//
// A touch that begins on an enabled control sends touch down and highlights the control while the
// finger stays inside its bounds; moving sends drag inside or outside, with drag enter or exit when it
// crosses the edge; lifting the finger sends touch up inside or outside, and a cancelled touch sends
// touch cancel. A disabled control passes its touches on to its superview.
//
// Targets are held weakly: an action whose target is gone is not sent.
class Control : public View {
 public:
  // Called with the target and the control that sends the event.
  using Action = std::function<void(Object& target, Control& sender)>;

  using View::View;

  [[nodiscard]] std::shared_ptr<View> newInstance() const override;

  // Actions are sent in the order they were added.
  void addTarget(const std::weak_ptr<Object>& target, Action action, ControlEvents events);
  // Sends the events to a member function of the target.
  template <std::derived_from<Object> Target>
  void addTarget(const std::shared_ptr<Target>& target, void (Target::*action)(Control& sender), ControlEvents events) {
    addTarget(
        std::weak_ptr<Object>(target),
        [action](Object& alive, Control& sender) { (static_cast<Target&>(alive).*action)(sender); }, events);
  }
  // Stops the target's actions (every target's, when `target` is null) for the given events; an
  // action keeps the events it had outside them.
  void removeTarget(const Object* target, ControlEvents events);
  void sendActionsForControlEvents(ControlEvents events);

  [[nodiscard]] bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  [[nodiscard]] bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // Highlighted, disabled and selected combined.
  [[nodiscard]] ControlState state() const;

  [[nodiscard]] ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
  void setContentVerticalAlignment(ContentVerticalAlignment alignment);
  [[nodiscard]] ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);

  // Whether a touch is under way and, if so, whether it is inside the bounds.
  [[nodiscard]] bool isTracking() const { return tracking_; }
  [[nodiscard]] bool isTouchInside() const { return touchInside_; }

  void touchesBegan(const TouchEvent& event) override;
  void touchesMoved(const TouchEvent& event) override;
  void touchesEnded(const TouchEvent& event) override;
  void touchesCancelled(const TouchEvent& event) override;

 protected:
  // Called after the state or a content alignment changed; redisplays by default.
  virtual void appearanceChanged();

 private:
  struct TargetAction {
    std::weak_ptr<Object> target;
    Action action;
    ControlEvents events;
  };

  // Sets the field and, when that changes it, tells appearanceChanged.
  template <typename Value>
  void change(Value& field, Value value);
  void endTracking();

  std::vector<TargetAction> targetActions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
  ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
};

}  // namespace platform
