#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/geometry/Size.h"
#include "platform/ui/TextAlignment.h"

namespace gamehost {

// A control that shows a one-line text and an image side by side (image left or right of the text) or
// stacked (image above or below it), and keeps them laid out by itself.
//
// It observes its label's "text", "attributedText" and "font", its image view's "image" and its own
// "frame", and lays both parts out again inside each of those setters; `setImagePostion` lays out too.
// Padding, vertical centring, the automatic image size, the label's alignment and line break mode and the
// image view's frame are only stored: they take effect at the next relayout. Nothing is laid out at
// construction. The parts made at construction keep the observations for the label's life; replacing a
// part only stores the new one.
class TQImageLabel : public platform::Control, public platform::KeyValueObserver {
 public:
  // Where the image goes; any other value lays nothing out.
  static constexpr int kImageLeft = 0;
  static constexpr int kImageRight = 1;
  static constexpr int kImageAbove = 2;
  static constexpr int kImageBelow = 3;

  // Made with both parts (the label first, so the image view lies above it) and the five observations.
  [[nodiscard]] static std::shared_ptr<TQImageLabel> initWithFrame(const platform::Rect& frame);
  // Made by initWithFrame with a zero frame, so with its parts and their observations.
  [[nodiscard]] std::shared_ptr<platform::View> newInstance() const override { return initWithFrame({}); }
  ~TQImageLabel() override;

  // Made on first read with a zero frame and a clear background, and added as a subview.
  [[nodiscard]] const std::shared_ptr<platform::Label>& textLabel();
  void setTextLabel(std::shared_ptr<platform::Label> label) { textLabel_ = std::move(label); }
  [[nodiscard]] const std::shared_ptr<platform::ImageView>& imageView();
  void setImageView(std::shared_ptr<platform::ImageView> view) { imageView_ = std::move(view); }

  [[nodiscard]] double padding() const { return padding_; }
  void setPadding(double padding) { padding_ = padding; }
  // Centres the text in the bounds' height (image beside the text only), worked out from its height alone.
  [[nodiscard]] bool verticalCenter() const { return verticalCenter_; }
  void setVerticalCenter(bool centre) { verticalCenter_ = centre; }
  [[nodiscard]] int imagePostion() const { return imagePostion_; }
  // Stores the position, then lays out.
  void setImagePostion(int position);
  // Whether the image's own size is laid out, or the image view's current bounds size.
  [[nodiscard]] bool isAutoImageSize() const { return isAutoImageSize_; }
  void setIsAutoImageSize(bool automatic) { isAutoImageSize_ = automatic; }

  // The relayout; its arguments are ignored.
  void observeValueForKeyPath(const std::optional<std::string>& keyPath, platform::Object* object,
                              const platform::KeyValueChange* change, void* context) override;

  // In this order: the position (relayout), the bundle image of the name (relayout), the padding, then
  // the label style of TQLabel (its font change lays out before the alignment is applied). A malformed
  // colour text raises "Error Color" with the first three already applied.
  void quicklySetFontPoint(double size, const std::optional<std::string>& hex, platform::TextAlignment alignment,
                           const std::string& imageName, int imagePosition, long padding);
  // As above, but the image view is given the size and the automatic image size is switched off before
  // the position is set; the address is not loaded, so the image view keeps whatever image it holds.
  void quicklySetFontPoint(double size, const std::optional<std::string>& hex, platform::TextAlignment alignment,
                           const std::optional<std::string>& imageURL, platform::Size imageSize, int imagePosition,
                           long padding);

 protected:
  explicit TQImageLabel(const platform::Rect& frame);

 private:
  void observe(const std::shared_ptr<TQImageLabel>& self);
  void removeObservations();
  [[nodiscard]] platform::Size imageSize();
  void layOutSideBySide(platform::Size text, platform::Size image);
  void layOutStacked(platform::Size text, platform::Size image);
  void applyLabelStyle(double size, const std::optional<std::string>& hex, platform::TextAlignment alignment);

  std::shared_ptr<platform::Label> textLabel_;
  std::shared_ptr<platform::ImageView> imageView_;
  double padding_ = 0.0;
  bool verticalCenter_ = false;
  int imagePostion_ = 0;
  bool isAutoImageSize_ = true;
};

}  // namespace gamehost
