#pragma once
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/geometry/AffineTransform.h"
#include "platform/geometry/Point.h"
#include "platform/geometry/Rect.h"
#include "platform/graphics/Color.h"

typedef struct _cairo cairo_t;

namespace platform {

class GestureRecognizer;
class Layer;
struct TouchEvent;
class Window;

// How a view lays out its content when its bounds change, in the mobile platform's numbering.
enum class ContentMode : int {
  ScaleToFill = 0,
  ScaleAspectFit = 1,
  ScaleAspectFill = 2,
  Redraw = 3,
  Center = 4,
  Top = 5,
  Bottom = 6,
  Left = 7,
  Right = 8,
  TopLeft = 9,
  TopRight = 10,
  BottomLeft = 11,
  BottomRight = 12,
};

// A rectangle of the screen that draws itself and holds subviews.
//
// Geometry follows the mobile platform's model. A view keeps its bounds (the rectangle of its own
// coordinate space), its center (in the superview's space) and a transform applied about that center.
// The frame is derived: the bounding box of the bounds moved to the center and transformed. Setting
// the frame sets the center to the frame's middle and the bounds' size to the frame's size taken back
// through the transform, so a view scaled to half its height with a frame of height 100 keeps bounds of
// height 200 and shows them squeezed into the frame.
//
// Subviews are kept in drawing order, back to front; adding a view that already has a superview
// moves it, and adding it again to the same superview brings it to the front. A superview holds its
// subviews; a subview refers to its superview weakly.
//
// Touches follow the mobile platform's responder model: the window hit-tests for the deepest view under
// the finger and sends it the whole touch, first to the gesture recognizers of that view and its
// ancestors (see Window::sendTouch); a view that does not handle a touch passes it to its superview.
//
// Each view has one layer, which keeps the animations running on it.
//
// Views belong to the main thread. Every visible change asks the window to redisplay, and holds the
// view and its tree's root until it returns (see keepAlive).
class View : public Object, public std::enable_shared_from_this<View> {
 public:
  explicit View(const Rect& frame = {});
  virtual ~View();

  // A new view of this view's own class, made as the class's own init makes it (its factory, a zero
  // frame). Every view class overrides this: one that does not answers a view of its nearest base class
  // that does, which the kit's copies refuse.
  [[nodiscard]] virtual std::shared_ptr<View> newInstance() const;

  [[nodiscard]] Rect frame() const;
  // Reports to the observers of "frame"; setting the bounds, center or transform does not.
  void setFrame(const Rect& frame);
  [[nodiscard]] Rect bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  [[nodiscard]] Point center() const { return center_; }
  void setCenter(Point center);
  [[nodiscard]] AffineTransform transform() const { return transform_; }
  // Replaces the transform; the center and bounds stay, so the frame follows.
  void setTransform(const AffineTransform& transform);

  [[nodiscard]] bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  [[nodiscard]] std::optional<Color> backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> color);
  [[nodiscard]] bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips);
  // A view that does not take touches is passed over by hit testing, with its subviews.
  [[nodiscard]] bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled);
  // The opacity the view and its subviews are drawn with; drawn clamped to 0...1.
  [[nodiscard]] double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  [[nodiscard]] ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);

  [[nodiscard]] long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  // The first view with the tag, depth first: this view, then each subview's tree back to front.
  [[nodiscard]] std::shared_ptr<View> viewWithTag(long tag);

  [[nodiscard]] Layer& layer() const { return *layer_; }

  // Values others keep on the view under a text key; an empty value removes the key.
  void setAssociatedObject(const std::string& key, std::any value);
  [[nodiscard]] const std::any* associatedObject(const std::string& key) const;

  [[nodiscard]] const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  [[nodiscard]] std::shared_ptr<View> superview() const { return superview_.lock(); }
  // Ignored for the view itself and for any of its ancestors.
  void addSubview(const std::shared_ptr<View>& view);
  void removeFromSuperview();
  // Moves a subview to the back of the drawing order; ignored for a view that is not a subview.
  void sendSubviewToBack(const View& view);
  [[nodiscard]] bool isDescendantOf(const View& view) const;
  // The window at the root of this view's tree, when there is one.
  [[nodiscard]] std::shared_ptr<Window> window() const;

  // Maps a rectangle of this view's bounds space to the space of the root of its tree (the window's),
  // as the bounding box of its transformed corners.
  [[nodiscard]] Rect convertRectToRoot(const Rect& rect) const;
  [[nodiscard]] Point convertPointToRoot(Point point) const;
  // The point of the root's space in this view's bounds space; NaN coordinates when a transform on the
  // way flattens the view to nothing.
  [[nodiscard]] Point convertPointFromRoot(Point point) const;
  // Between this view's bounds space and `view`'s, through the root's space; to the root's space when
  // `view` is null. Views of two trees meet where their roots' spaces coincide.
  [[nodiscard]] Rect convertRect(const Rect& rect, const View* view) const;
  [[nodiscard]] Point convertPoint(Point point, const View* view) const;

  // The deepest view under `point` (in this view's bounds space): the front-most subview that holds
  // it, searched again within, or this view. None when the point lies outside the bounds or this
  // view is hidden, does not take touches or is flattened to nothing. Subviews outside their
  // superview's bounds are not hit there.
  [[nodiscard]] virtual std::shared_ptr<View> hitTest(Point point);

  // The phases of a touch that began on this view. By default each passes the touch on to the
  // superview.
  virtual void touchesBegan(const TouchEvent& event);
  virtual void touchesMoved(const TouchEvent& event);
  virtual void touchesEnded(const TouchEvent& event);
  virtual void touchesCancelled(const TouchEvent& event);

  // Attaches a recognizer, moving it from the view it was attached to before.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  [[nodiscard]] const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }

  // Places the subviews after the view's size changed. Nothing by default.
  virtual void layoutSubviews() {}

  // Draws the view's own content in its bounds space, over its background colour. Nothing by default.
  virtual void draw(cairo_t* context) const;
  // Tells the window at the root of the tree that something visible changed.
  void setNeedsDisplay() const;

 protected:
  // This view and the root of its tree, held by a change that asks for a redraw until it returns: the
  // window's display handler may let go of the window's last owner, or take this view out of the tree
  // that alone held it, while the change still has work to do on them. Neither is held when no shared
  // pointer owns it.
  struct KeepAlive {
    std::shared_ptr<const View> view;
    std::shared_ptr<const View> root;
  };
  [[nodiscard]] KeepAlive keepAlive() const;
  // The root of the tree above this view; none for a view without a superview.
  [[nodiscard]] std::shared_ptr<const View> outermostSuperview() const;

  // The window a root view stands for; only Window answers itself.
  [[nodiscard]] virtual const Window* asWindow() const { return nullptr; }

 private:
  void removeSubview(const View& view);
  [[nodiscard]] std::vector<std::shared_ptr<View>>::iterator findSubview(const View& view);
  void removeGestureRecognizer(const GestureRecognizer& recognizer);
  // From this view's bounds space to its superview's: center + transform·(p − middle of the bounds).
  [[nodiscard]] AffineTransform transformToSuperview() const;
  [[nodiscard]] AffineTransform transformToRoot() const;
  // From this view's bounds space to `view`'s (the root's when null); none when `view` is flattened.
  [[nodiscard]] std::optional<AffineTransform> transformTo(const View* view) const;

  Rect bounds_;
  Point center_;
  AffineTransform transform_;
  bool hidden_ = false;
  bool clipsToBounds_ = false;
  bool userInteractionEnabled_ = true;
  double alpha_ = 1.0;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  long tag_ = 0;
  std::optional<Color> backgroundColor_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
  std::shared_ptr<Layer> layer_;
  std::map<std::string, std::any> associatedObjects_;
};

}  // namespace platform
