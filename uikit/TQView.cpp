/*
 * Implements the view helpers on top of the platform view. The tap handler works in two halves:
 * addTapEventWithBlock stores the block on the view under kGestureBlockKey, and the shared static
 * action tapped finds that block again through the recognizer's view, so several recognizers all
 * run the one latest block. Every frame setter goes through setFrame, which reads the current
 * frame and replaces only the members it is given. A snapshot and two transition paths complete
 * the set.
 */
#include "uikit/TQView.h"

#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewRenderer.h"
#include "uikit/InstanceOfOwnClass.h"
#include "uikit/TQColor.h"

namespace gamehost {
namespace {

constexpr double kViewTransitionDuration = 0.3;
constexpr double kSnapshotScale = 1.0;

}  // namespace

void TQView::setBackgroundColorHex(platform::View& view, const std::optional<std::string>& hex) {
  view.setBackgroundColor(TQColor::colorWithHex(hex));
}

std::string TQView::backgroundColorHex(const platform::View&) { return ""; }

void TQView::addTapEventWithBlock(const std::shared_ptr<platform::View>& view, TapBlock block) {
  if (!view) return;
  auto recognizer = std::make_shared<platform::TapGestureRecognizer>();
  recognizer->addTarget(&TQView::tapped);
  view->addGestureRecognizer(recognizer);
  // An empty block is stored as an empty std::any, so tapped finds no TapBlock and does nothing,
  // which is how passing none removes the handler.
  view->setAssociatedObject(kGestureBlockKey, block ? std::any(std::move(block)) : std::any());
}

void TQView::tapped(platform::GestureRecognizer& recognizer) {
  // Began, failed and other states are ignored, so the block runs once per completed tap.
  if (recognizer.state() != platform::GestureRecognizer::State::Recognized) return;
  const auto view = recognizer.view();
  if (!view) return;
  const auto* stored = view->associatedObject(kGestureBlockKey);
  // The pointer form of any_cast gives nullptr rather than throwing when the stored value is empty
  // or not a TapBlock.
  const auto* block = stored ? std::any_cast<TapBlock>(stored) : nullptr;
  if (!block) return;
  // A copy, so a block that replaces itself runs to its end.
  const TapBlock running = *block;
  running(view);
}

std::shared_ptr<platform::View> TQView::copy(const platform::View& view) {
  auto copied = InstanceOfOwnClass::of(view);
  copied->setBackgroundColor(view.backgroundColor());
  copied->setFrame(view.frame());
  copied->setUserInteractionEnabled(view.isUserInteractionEnabled());
  copied->setContentMode(view.contentMode());
  copied->setAlpha(view.alpha());
  return copied;
}

// Example: frame (10, 20, 100, 50) with only a width of 80 given becomes (10, 20, 80, 50).
void TQView::setFrame(platform::View& view, std::optional<double> x, std::optional<double> y,
                      std::optional<double> width, std::optional<double> height) {
  platform::Rect frame = view.frame();
  frame.origin.x = x.value_or(frame.origin.x);
  frame.origin.y = y.value_or(frame.origin.y);
  frame.size.width = width.value_or(frame.size.width);
  frame.size.height = height.value_or(frame.size.height);
  view.setFrame(frame);
}

void TQView::quicklySetOriginX(platform::View& view, double x, double width) {
  setFrame(view, x, std::nullopt, width, std::nullopt);
}

void TQView::quicklySetOriginY(platform::View& view, double y, double height) {
  setFrame(view, std::nullopt, y, std::nullopt, height);
}

void TQView::quicklySetOriginX(platform::View& view, double x) {
  setFrame(view, x, std::nullopt, std::nullopt, std::nullopt);
}

void TQView::quicklySetOriginY(platform::View& view, double y) {
  setFrame(view, std::nullopt, y, std::nullopt, std::nullopt);
}

void TQView::quicklySetWidth(platform::View& view, double width) {
  setFrame(view, std::nullopt, std::nullopt, width, std::nullopt);
}

void TQView::quicklySetHeight(platform::View& view, double height) {
  setFrame(view, std::nullopt, std::nullopt, std::nullopt, height);
}

std::shared_ptr<platform::Image> TQView::screenShot(const platform::View& view) {
  return platform::ViewRenderer::snapshotImage(view, kSnapshotScale);
}

void TQView::playAnimatedWithTransition(const std::shared_ptr<platform::View>& view,
                                        platform::ViewAnimationTransition transition) {
  // The duration and transition only apply when set between beginAnimations and commitAnimations,
  // so this order is required.
  platform::ViewAnimation::beginAnimations(std::nullopt, nullptr);
  platform::ViewAnimation::setAnimationDuration(kViewTransitionDuration);
  platform::ViewAnimation::setAnimationTransition(transition, view, false);
  platform::ViewAnimation::commitAnimations();
}

void TQView::playAnimationWithAnimationType(const std::shared_ptr<platform::View>& view, const std::string& type,
                                            const std::optional<std::string>& subtype, double duration) {
  if (!view) return;
  // The transform is read before the animation starts. The completion lambda copies it and the
  // view pointer because it runs after this call returns.
  const platform::AffineTransform saved = view->transform();
  platform::ViewAnimation::animateWithDuration(
      duration,
      [&] {
        platform::Transition transition;
        transition.duration = duration;
        transition.timingFunction =
            platform::MediaTimingFunction::functionWithName(platform::MediaTimingFunction::kDefault);
        transition.type = type;
        transition.subtype = subtype;
        // Reusing kAnimationKey makes a new transition on the same layer replace one that is still
        // running.
        view->layer().addAnimation(transition, kAnimationKey);
      },
      [view, saved](bool) { view->setTransform(saved); });
}

}  // namespace gamehost
