#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Transition.h"

namespace platform {

// The part of a view that runs its animations. It keeps a record of the animations running on it,
// each under a key; an animation leaves the record when its duration has passed on the main run loop.
// Main thread only.
class Layer : public std::enable_shared_from_this<Layer> {
 public:
  // The key an animation added without one runs under.
  static constexpr const char* kTransitionKey = "transition";

  Layer() = default;
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Starts the animation under the key, replacing one still running under it.
  void addAnimation(const Transition& animation, const std::optional<std::string>& key);
  [[nodiscard]] std::optional<Transition> animationForKey(const std::string& key) const;
  // In the order the running animations were added.
  [[nodiscard]] std::vector<std::string> animationKeys() const;
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();

  // The radius of the rounded corners the view's background and, when the view clips to its bounds,
  // its content are drawn with; 0 for square corners.
  [[nodiscard]] double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius; }

 private:
  struct Running {
    std::string key;
    Transition animation;
    RunLoop::TaskId end;
  };

  [[nodiscard]] std::vector<Running>::const_iterator find(const std::string& key) const;

  std::vector<Running> running_;
  double cornerRadius_ = 0.0;
};

}  // namespace platform
