/*
 * Styles text views, puts an image view behind a text view's content and finds it again by tag,
 * reapplies a highlight, and builds a copy. Both style setters call the same helper with the same
 * named font, so the bold and regular forms give the same result. backgroundImageView finds only
 * what setBackgroundImageView tagged with kBackgroundImageViewTag.
 */
#include "uikit/TQTextView.h"

#include "uikit/TQColor.h"
#include "uikit/TQTextHighlight.h"

namespace gamehost {

namespace {

using platform::Font;
using platform::TextAlignment;
using platform::TextView;

void applyStyle(TextView& textView, double size, const std::optional<std::string>& hex, TextAlignment alignment) {
  textView.setBackgroundColor(platform::Color::clear());
  // The platform sets no font for an unknown name, which leaves the view's default.
  textView.setFont(Font::fontWithName("TimesNewRomanPSMT", size).value_or(TextView::defaultFont()));
  textView.setTextColor(TQColor::colorWithHex(hex));
  textView.setTextAlignment(alignment);
}

}  // namespace

void TQTextView::quicklySetBoldFontPoint(TextView& textView, double size, const std::optional<std::string>& hex,
                                         TextAlignment alignment) {
  applyStyle(textView, size, hex, alignment);
}

void TQTextView::quicklySetFontPoint(TextView& textView, double size, const std::optional<std::string>& hex,
                                     TextAlignment alignment) {
  applyStyle(textView, size, hex, alignment);
}

void TQTextView::setBackgroundImageView(TextView& textView, const std::shared_ptr<platform::ImageView>& imageView) {
  textView.setBackgroundColor(platform::Color::clear());
  // Without an image view only the steps on the text view itself remain.
  if (imageView) {
    const auto size = textView.bounds().size;
    // The frame sits 2 points above the top and matches the 2-point top content inset set below.
    // Its size is the text view's bounds at the time of the call.
    imageView->setFrame({0, -2, size.width, size.height});
    imageView->setTag(kBackgroundImageViewTag);
    textView.addSubview(imageView);
    // Sent to the back so the text draws over it.
    textView.sendSubviewToBack(*imageView);
  }
  textView.setContentInset({2, 0, 0, 0});
}

std::shared_ptr<platform::View> TQTextView::backgroundImageView(TextView& textView) {
  return textView.viewWithTag(kBackgroundImageViewTag);
}

void TQTextView::highlightedTextWithRange(TextView& textView, platform::Range range) {
  textView.setAttributedText(TQTextHighlight::highlightedText(textView.attributedText(), range));
}

std::shared_ptr<TextView> TQTextView::copy(const TextView& textView) {
  // The frame is taken from the source's bounds, so the copy sits at the bounds' origin, not at
  // the source's position.
  auto copy = std::make_shared<TextView>(textView.bounds());
  copy->setText(textView.text());
  // The attributed text is set after the plain text, so it takes its place whenever the source has
  // some.
  copy->setAttributedText(textView.attributedText());
  copy->setFont(textView.font());
  copy->setTextAlignment(textView.textAlignment());
  copy->setContentSize(textView.contentSize());
  copy->setEditable(textView.isEditable());
  return copy;
}

}  // namespace gamehost
