/*
 * Keeps a layer's running animations in a list, in the order they were added, each with the main
 * run loop task that removes it when its active duration ends. Adding under a key first removes
 * that key's entry and cancels its task.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

namespace platform {

// The end of each animation belongs to the layer: a layer that goes takes its pending ends with it.
Layer::~Layer() { removeAllAnimations(); }

void Layer::addAnimation(const Transition& animation, const std::optional<std::string>& key) {
  const std::string name = key.value_or(kTransitionKey);
  // Cancels the replaced animation's pending end, which removes by name and would otherwise end
  // the new animation early.
  removeAnimationForKey(name);
  // Holds the layer weakly, so an end that fires after the layer is gone does nothing.
  const auto end = RunLoop::main()->after(animation.activeDuration(), [weakLayer = weak_from_this(), name] {
    if (auto layer = weakLayer.lock()) layer->removeAnimationForKey(name);
  });
  running_.push_back({name, animation, end});
}

std::optional<Transition> Layer::animationForKey(const std::string& key) const {
  const auto found = find(key);
  if (found == running_.end()) return std::nullopt;
  return found->animation;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& running : running_) keys.push_back(running.key);
  return keys;
}

void Layer::removeAnimationForKey(const std::string& key) {
  const auto found = find(key);
  if (found == running_.end()) return;
  RunLoop::main()->cancel(found->end);
  running_.erase(found);
}

void Layer::removeAllAnimations() {
  for (const auto& running : running_) RunLoop::main()->cancel(running.end);
  running_.clear();
}

std::vector<Layer::Running>::const_iterator Layer::find(const std::string& key) const {
  return std::find_if(running_.begin(), running_.end(), [&](const Running& running) { return running.key == key; });
}

}  // namespace platform
