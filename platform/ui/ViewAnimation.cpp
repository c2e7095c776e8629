/*
 * Both animation interfaces are implemented on one static stack of open pairs. Each
 * `beginAnimations` pushes default settings, the setters change only the innermost entry, and
 * `commitAnimations` pops it and, if a transition and a view were set, adds the matching layer
 * transition to that view's layer. The block form runs the changes at once and only schedules the
 * completion on the main run loop after the duration.
 */
#include "platform/ui/ViewAnimation.h"

#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace platform {
namespace {

// Settings of one open begin/commit pair; a pair left without a transition or without a view adds
// nothing at its commit.
struct PendingAnimation {
  double duration = ViewAnimation::kDefaultDuration;
  ViewAnimationTransition transition = ViewAnimationTransition::None;
  std::shared_ptr<View> view;
};

// Open begin/commit pairs, innermost last. Main thread only.
std::vector<PendingAnimation>& openAnimations() {
  // Function-local static, built on the first call; every pair of every caller shares it.
  static std::vector<PendingAnimation> open;
  return open;
}

// The layer transition that plays each of the older interface's view transitions.
Transition layerTransition(ViewAnimationTransition transition, double duration) {
  Transition result;
  result.duration = duration;
  // Every transition eases in and out; `None` gives a transition with only duration and timing
  // set, and commit never builds one for it.
  result.timingFunction = MediaTimingFunction::functionWithName(MediaTimingFunction::kEaseInEaseOut);
  switch (transition) {
    case ViewAnimationTransition::FlipFromLeft:
      result.type = "oglFlip";
      result.subtype = "fromLeft";
      break;
    case ViewAnimationTransition::FlipFromRight:
      result.type = "oglFlip";
      result.subtype = "fromRight";
      break;
    case ViewAnimationTransition::CurlUp:
      result.type = "pageCurl";
      break;
    case ViewAnimationTransition::CurlDown:
      result.type = "pageUnCurl";
      break;
    case ViewAnimationTransition::None:
      break;
  }
  return result;
}

}  // namespace

// Name and context are ignored; the new entry starts at `kDefaultDuration` with no transition.
void ViewAnimation::beginAnimations(const std::optional<std::string>&, void*) { openAnimations().emplace_back(); }

void ViewAnimation::setAnimationDuration(double duration) {
  // Outside any pair the duration is dropped, not kept for the next pair.
  if (!openAnimations().empty()) openAnimations().back().duration = duration;
}

void ViewAnimation::setAnimationTransition(ViewAnimationTransition transition, const std::shared_ptr<View>& view,
                                           bool) {
  if (openAnimations().empty()) return;
  openAnimations().back().transition = transition;
  openAnimations().back().view = view;
}

void ViewAnimation::commitAnimations() {
  if (openAnimations().empty()) return;
  // Copied before `pop_back`, which destroys the element a reference would point at.
  const PendingAnimation committed = openAnimations().back();
  openAnimations().pop_back();
  // E.g. begin, `setAnimationDuration(0.5)`, commit with no transition: the entry is popped and
  // nothing is added to any layer.
  if (committed.transition == ViewAnimationTransition::None || !committed.view) return;
  committed.view->layer().addAnimation(layerTransition(committed.transition, committed.duration), std::nullopt);
}

void ViewAnimation::animateWithDuration(double duration, const Animations& animations, Completion completion) {
  if (animations) animations();
  if (!completion) return;
  // The completion is moved into the timer's lambda and always reports finished as true;
  // `duration` is handed to `after` unchanged.
  RunLoop::main()->after(duration, [completion = std::move(completion)] { completion(true); });
}

}  // namespace platform
