/*
 * Keeps each view's geometry, subview tree, gesture recognizers and associated values, and maps
 * points and rectangles between views through the root's space. Each conversion composes
 * transformToSuperview steps up to the root and inverts them where a point must go the other way;
 * a transform with no inverse yields NaN coordinates or no hit. Setters that change what shows
 * take a keepAlive first and end with setNeedsDisplay, which reaches a window only when the tree's
 * root is one. A change of the bounds' size, through setFrame or setBounds, calls layoutSubviews
 * before the redisplay.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The bounds' size that shows as `frameSize` through the transform's linear part.
Size sizeThroughInverse(const AffineTransform& transform, Size frameSize, Size current) {
  const auto inverse = transform.inverted();
  // A transform with no inverse flattens the view, so no bounds size could show as the frame; the
  // old size stays.
  if (!inverse) return current;
  const Size size = inverse->apply(frameSize);
  // A flip gives a negative extent: scaling x by −2 turns a frame width of 100 into −50, kept as
  // 50.
  return {std::abs(size.width), std::abs(size.height)};
}

constexpr double kNoCoordinate = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The bounds start at the origin with the standardized frame's size and the transform starts as
// the identity, so frame() gives back the standardized frame.
View::View(const Rect& frame)
    : bounds_{{0.0, 0.0}, frame.standardized().size},
      center_{frame.midX(), frame.midY()},
      layer_(std::make_shared<Layer>()) {}

View::~View() = default;

std::shared_ptr<View> View::newInstance() const { return std::make_shared<View>(); }

Rect View::frame() const { return transformToSuperview().apply(bounds_); }

void View::setFrame(const Rect& frame) {
  const auto alive = keepAlive();
  // Read before any change, so observers of "frame" get the frame as it was.
  const Rect oldFrame = this->frame();
  const Rect r = frame.standardized();
  center_ = {r.midX(), r.midY()};
  const Size oldSize = bounds_.size;
  bounds_.size = transform_.isIdentity() ? r.size : sizeThroughInverse(transform_, r.size, bounds_.size);
  // Moving a view without resizing it lays nothing out.
  if (bounds_.size != oldSize) layoutSubviews();
  setNeedsDisplay();
  didChangeValueForKey("frame", oldFrame, this->frame());
}

void View::setBounds(const Rect& bounds) {
  const auto alive = keepAlive();
  const Size oldSize = bounds_.size;
  // The origin may change freely: it shifts what the subviews show, as a scroll does, without a
  // layout.
  bounds_ = bounds.standardized();
  if (bounds_.size != oldSize) layoutSubviews();
  setNeedsDisplay();
}

void View::setCenter(Point center) {
  const auto alive = keepAlive();
  center_ = center;
  setNeedsDisplay();
}

void View::setTransform(const AffineTransform& transform) {
  const auto alive = keepAlive();
  transform_ = transform;
  setNeedsDisplay();
}

void View::setHidden(bool hidden) {
  // An unchanged value returns before keepAlive, so no redisplay is asked for.
  if (hidden_ == hidden) return;
  const auto alive = keepAlive();
  hidden_ = hidden;
  setNeedsDisplay();
}

void View::setBackgroundColor(std::optional<Color> color) {
  const auto alive = keepAlive();
  backgroundColor_ = color;
  setNeedsDisplay();
}

// Not visible, but whoever shows the window learns here where the pointer reaches our views.
void View::setUserInteractionEnabled(bool enabled) {
  const auto alive = keepAlive();
  userInteractionEnabled_ = enabled;
  setNeedsDisplay();
}

void View::setAlpha(double alpha) {
  const auto alive = keepAlive();
  alpha_ = alpha;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
  const auto alive = keepAlive();
  contentMode_ = mode;
  setNeedsDisplay();
}

std::shared_ptr<View> View::viewWithTag(long tag) {
  if (tag_ == tag) return shared_from_this();
  for (const auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

void View::setAssociatedObject(const std::string& key, std::any value) {
  // An empty std::any erases the key, so associatedObject then answers null for it.
  if (value.has_value()) {
    associatedObjects_[key] = std::move(value);
  } else {
    associatedObjects_.erase(key);
  }
}

const std::any* View::associatedObject(const std::string& key) const {
  const auto found = associatedObjects_.find(key);
  return found == associatedObjects_.end() ? nullptr : &found->second;
}

void View::setClipsToBounds(bool clips) {
  const auto alive = keepAlive();
  clipsToBounds_ = clips;
  setNeedsDisplay();
}

void View::addSubview(const std::shared_ptr<View>& passed) {
  // A copy: `passed` may be an element of the old superview's list, which the move erases.
  std::shared_ptr<View> view = passed;
  // Adding an ancestor would make a cycle of owning pointers between it and this view; such calls,
  // null and self are ignored.
  if (!view || view.get() == this || isDescendantOf(*view)) return;
  const auto alive = keepAlive();
  if (auto old = view->superview()) {
    old->removeSubview(*view);
    // When the old superview is this view, the view is taken out and pushed at the end of the
    // list, which brings it to the front, and the one redisplay below is enough.
    if (old.get() != this) old->setNeedsDisplay();
  }
  view->superview_ = weak_from_this();
  subviews_.push_back(std::move(view));
  setNeedsDisplay();
}

void View::removeFromSuperview() {
  if (auto parent = superview()) {
    // Held because taking this view out of its superview's list may drop its last owner before the
    // redisplay.
    const auto alive = keepAlive();
    parent->removeSubview(*this);
    parent->setNeedsDisplay();
  }
}

std::vector<std::shared_ptr<View>>::iterator View::findSubview(const View& view) {
  return std::find_if(subviews_.begin(), subviews_.end(),
                      [&](const std::shared_ptr<View>& subview) { return subview.get() == &view; });
}

void View::sendSubviewToBack(const View& view) {
  const auto alive = keepAlive();
  const auto found = findSubview(view);
  if (found == subviews_.end()) return;
  // Rotates the found element to the start and keeps the others' order: [a, b, c] with c found
  // becomes [c, a, b].
  std::rotate(subviews_.begin(), found, found + 1);
  setNeedsDisplay();
}

void View::removeSubview(const View& view) {
  const auto found = findSubview(view);
  if (found == subviews_.end()) return;
  (*found)->superview_.reset();
  subviews_.erase(found);
}

bool View::isDescendantOf(const View& view) const {
  for (auto ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
    if (ancestor.get() == &view) return true;
  }
  return false;
}

std::shared_ptr<Window> View::window() const {
  std::shared_ptr<View> root;
  for (auto parent = superview(); parent; parent = parent->superview()) root = parent;
  if (!root) {
    // A lone view is its own root, which stands for a window only when the view is one.
    if (!asWindow()) return nullptr;
    root = std::const_pointer_cast<View>(shared_from_this());
  }
  return root->asWindow() ? std::static_pointer_cast<Window>(root) : nullptr;
}

AffineTransform View::transformToSuperview() const {
  // Moves the bounds' middle to zero, applies the transform about it, then moves it to the center:
  // bounds {{0,0},{100,50}} with the identity at center (200,100) map their middle (50,25) to
  // (200,100).
  return AffineTransform::makeTranslation(-bounds_.midX(), -bounds_.midY())
      .concat(transform_)
      .concat(AffineTransform::makeTranslation(center_.x, center_.y));
}

// The root's own transform places it in no space of ours, so it is left out.
AffineTransform View::transformToRoot() const {
  AffineTransform result;
  const View* view = this;
  // Applies each view's step from this view upward and stops before the root, so the result is in
  // the root's bounds space.
  for (auto parent = superview(); parent; view = parent.get(), parent = parent->superview()) {
    result = result.concat(view->transformToSuperview());
  }
  return result;
}

Rect View::convertRectToRoot(const Rect& rect) const { return transformToRoot().apply(rect); }

Point View::convertPointToRoot(Point point) const { return transformToRoot().apply(point); }

Point View::convertPointFromRoot(Point point) const {
  if (const auto fromRoot = transformToRoot().inverted()) return fromRoot->apply(point);
  return {kNoCoordinate, kNoCoordinate};
}

std::optional<AffineTransform> View::transformTo(const View* view) const {
  if (!view) return transformToRoot();
  // A target flattened on its way to the root has no way in, so no transform is given.
  const auto fromRoot = view->transformToRoot().inverted();
  if (!fromRoot) return std::nullopt;
  // Goes up to the root, then down into `view` through the inverse of that view's own path.
  return transformToRoot().concat(*fromRoot);
}

Rect View::convertRect(const Rect& rect, const View* view) const {
  if (const auto transform = transformTo(view)) return transform->apply(rect);
  return {{kNoCoordinate, kNoCoordinate}, {kNoCoordinate, kNoCoordinate}};
}

Point View::convertPoint(Point point, const View* view) const {
  if (const auto transform = transformTo(view)) return transform->apply(point);
  return {kNoCoordinate, kNoCoordinate};
}

std::shared_ptr<View> View::hitTest(Point point) {
  // The point is in this view's bounds space; subviews are tried front to back, each in its own
  // space through the inverse of its step to this view.
  if (hidden_ || !userInteractionEnabled_ || !bounds_.contains(point)) return nullptr;
  // The subviews there when the search began: a subview's own hit testing may change the list.
  const auto subviews = subviews_;
  for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
    const auto fromSuperview = (*subview)->transformToSuperview().inverted();
    // A flattened subview covers no point and is skipped along with its subviews.
    if (!fromSuperview) continue;
    if (auto hit = (*subview)->hitTest(fromSuperview->apply(point))) return hit;
  }
  // No subview took the point, so this view is the deepest hit.
  return shared_from_this();
}

void View::touchesBegan(const TouchEvent& event) {
  // At a root view the touch goes unhandled.
  if (auto next = superview()) next->touchesBegan(event);
}

void View::touchesMoved(const TouchEvent& event) {
  if (auto next = superview()) next->touchesMoved(event);
}

void View::touchesEnded(const TouchEvent& event) {
  if (auto next = superview()) next->touchesEnded(event);
}

void View::touchesCancelled(const TouchEvent& event) {
  if (auto next = superview()) next->touchesCancelled(event);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& passed) {
  // A copy, as in addSubview: `passed` may be an element of the list its old view erases it from.
  std::shared_ptr<GestureRecognizer> recognizer = passed;
  if (!recognizer) return;
  // Detaching from the previous view first keeps a recognizer in one list only; re-adding it to
  // the same view moves it to the end.
  if (auto previous = recognizer->view()) previous->removeGestureRecognizer(*recognizer);
  recognizer->view_ = weak_from_this();
  gestureRecognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer& recognizer) {
  // Erases every entry of that recognizer; its view_ is not cleared here.
  std::erase_if(gestureRecognizers_, [&](const auto& attached) { return attached.get() == &recognizer; });
}

void View::draw(cairo_t*) const {}

std::shared_ptr<const View> View::outermostSuperview() const {
  std::shared_ptr<const View> outermost;
  for (auto parent = superview(); parent; parent = parent->superview()) outermost = parent;
  return outermost;
}

// Both pointers are null for a view no shared pointer owns, and the root is null for a view
// without a superview.
View::KeepAlive View::keepAlive() const { return {weak_from_this().lock(), outermostSuperview()}; }

void View::setNeedsDisplay() const {
  const auto outermost = outermostSuperview();
  // A view without a superview is its own root; only a root that is a Window hears of the change.
  const View& root = outermost ? *outermost : *this;
  if (const Window* window = root.asWindow()) window->displayNeeded();
}

}  // namespace platform
