#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TouchEvent.h"

namespace platform {

class View;

// Watches the touches of the view it is attached to (and of that view's subviews) and tells its
// targets when it has made out its gesture. The window hands it each touch before the touched view;
// once it recognizes, the view's touch is cancelled instead of ending.
//
// A recognizer starts each touch in the possible state and ends it recognized, failed or cancelled;
// it hears nothing more of a touch after leaving the possible state.
class GestureRecognizer {
 public:
  // Recognized is the ended state of a gesture that happens at once, as a tap does.
  enum class State { Possible, Recognized, Failed, Cancelled };
  using Action = std::function<void(GestureRecognizer& recognizer)>;

  virtual ~GestureRecognizer() = default;

  void addTarget(Action action) { actions_.push_back(std::move(action)); }
  // Held weakly, so a view may own a recognizer that calls back into the view itself.
  template <typename Target>
  void addTarget(const std::shared_ptr<Target>& target, void (Target::*action)(GestureRecognizer&)) {
    addTarget([weakTarget = std::weak_ptr<Target>(target), action](GestureRecognizer& recognizer) {
      if (auto alive = weakTarget.lock()) (alive.get()->*action)(recognizer);
    });
  }

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] std::shared_ptr<View> view() const { return view_.lock(); }

  // A phase of a touch on the view; the window calls this.
  void handleTouch(const TouchEvent& event);

 protected:
  virtual void touchesBegan(const TouchEvent& event) = 0;
  virtual void touchesMoved(const TouchEvent& event) = 0;
  virtual void touchesEnded(const TouchEvent& event) = 0;
  // Recognized calls the targets.
  void setState(State state);

 private:
  friend class View;  // attaches

  State state_ = State::Possible;
  std::vector<Action> actions_;
  std::weak_ptr<View> view_;
};

}  // namespace platform
