#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Range.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"

namespace gamehost {

// Text views styled in one call, a background image view, highlighted ranges and plain copies.
//
// The style setters apply, in this order: a clear background, the font "TimesNewRomanPSMT" of the size
// (regular in the bold setter too), the colour of the colour text, then the alignment. A colour text
// that is none or not six characters long raises "Error Color" from TQColor::colorWithHex at the third
// step, leaving the background cleared and the font set but the colour and alignment as they were.
class TQTextView {
 public:
  // Marks the background image view among the text view's subviews.
  static constexpr long kBackgroundImageViewTag = 1888;

  TQTextView() = delete;

  static void quicklySetBoldFontPoint(platform::TextView& textView, double size, const std::optional<std::string>& hex,
                                      platform::TextAlignment alignment);
  static void quicklySetFontPoint(platform::TextView& textView, double size, const std::optional<std::string>& hex,
                                  platform::TextAlignment alignment);

  // Clears the text view's background and puts the image view at its back, 2 points above the top, the
  // size of its bounds, tagged kBackgroundImageViewTag; the text moves down by a top content inset of 2.
  // An earlier background image view stays where it is. Without an image view the background is still
  // cleared and the inset still set.
  static void setBackgroundImageView(platform::TextView& textView,
                                     const std::shared_ptr<platform::ImageView>& imageView);
  // The first view tagged kBackgroundImageViewTag in the text view's tree, the text view itself
  // included; a view, since whatever carries the tag is found.
  [[nodiscard]] static std::shared_ptr<platform::View> backgroundImageView(platform::TextView& textView);

  // Marks the range of the text white on blue, replacing any earlier mark (TQTextHighlight).
  static void highlightedTextWithRange(platform::TextView& textView, platform::Range range);

  // A new plain text view, whatever the receiver's class, made with the receiver's bounds (so its origin
  // is the receiver's scroll offset), then given its text, attributed text, font, alignment, content size
  // and editable flag, in this order.
  [[nodiscard]] static std::shared_ptr<platform::TextView> copy(const platform::TextView& textView);
};

}  // namespace gamehost
