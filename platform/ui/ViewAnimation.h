#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class View;

// The transitions of the older animation interface, in the platform's numbering.
enum class ViewAnimationTransition : int { None = 0, FlipFromLeft = 1, FlipFromRight = 2, CurlUp = 3, CurlDown = 4 };

// The view class's animation interfaces, both on the main run loop. Changes made inside an animation
// take effect at once; what the animation records is the transition on the view's layer and, for the
// block interface, when the completion runs.
//
// The older interface gathers settings between `beginAnimations` and `commitAnimations` (the pairs
// may nest; settings outside a pair are ignored) and starts the transition at the commit.
class ViewAnimation {
 public:
  // The platform's duration for an animation whose duration is not set.
  static constexpr double kDefaultDuration = 0.2;

  ViewAnimation() = delete;

  static void beginAnimations(const std::optional<std::string>& name, void* context);
  static void setAnimationDuration(double duration);
  // `cache` is a drawing hint with no effect on what is recorded.
  static void setAnimationTransition(ViewAnimationTransition transition, const std::shared_ptr<View>& view,
                                     bool cache);
  static void commitAnimations();

  using Animations = std::function<void()>;
  using Completion = std::function<void(bool finished)>;
  // Runs `animations` at once and `completion` (finished) once `duration` has passed.
  static void animateWithDuration(double duration, const Animations& animations, Completion completion);
};

}  // namespace platform
