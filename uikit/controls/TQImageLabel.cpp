#include "uikit/controls/TQImageLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/SystemException.h"
#include "platform/graphics/Image.h"
#include "uikit/TQLabel.h"

namespace gamehost {

namespace {

using platform::KeyValueObservingOptions;
using platform::Rect;
using platform::Size;
using platform::TextAlignment;

constexpr auto kNewAndOld = KeyValueObservingOptions::New | KeyValueObservingOptions::Old;
// The height a word-wrapped text may take when it is measured again.
constexpr double kWrapHeight = 999.0;

struct Placement {
  double imageX;
  double textX;
};

// Image, gap and text as one group at the left edge, in the middle or at the right edge of the bounds;
// `room` is what the image and the (cut) text leave of the bounds' width.
Placement sideBySide(int position, TextAlignment alignment, double room, double imageWidth, double textWidth,
                     double padding) {
  const bool imageLeft = position == TQImageLabel::kImageLeft;
  switch (alignment) {
    case TextAlignment::Right:
      return imageLeft ? Placement{room - padding, room + imageWidth} : Placement{textWidth + room, room - padding};
    case TextAlignment::Center: {
      const double start = (room - padding) * 0.5;
      return imageLeft ? Placement{start, start + imageWidth + padding} : Placement{textWidth + start + padding, start};
    }
    default:
      return imageLeft ? Placement{0, imageWidth + padding} : Placement{textWidth + padding, 0};
  }
}

template <typename Part>
const std::shared_ptr<Part>& madeOnFirstRead(std::shared_ptr<Part>& part, platform::View& owner) {
  if (!part) {
    part = std::make_shared<Part>(Rect());
    part->setBackgroundColor(platform::Color::clear());
    owner.addSubview(part);
  }
  return part;
}

}  // namespace

TQImageLabel::TQImageLabel(const Rect& frame) : Control(frame) {}

std::shared_ptr<TQImageLabel> TQImageLabel::initWithFrame(const Rect& frame) {
  std::shared_ptr<TQImageLabel> label(new TQImageLabel(frame));
  label->observe(label);
  label->isAutoImageSize_ = true;
  return label;
}

void TQImageLabel::observe(const std::shared_ptr<TQImageLabel>& label) {
  const std::weak_ptr<platform::KeyValueObserver> self = label;
  // The label is read first, so the image view lies above it.
  textLabel()->addObserver(self, "text", kNewAndOld);
  textLabel()->addObserver(self, "attributedText", kNewAndOld);
  textLabel()->addObserver(self, "font", kNewAndOld);
  imageView()->addObserver(self, "image", kNewAndOld);
  addObserver(self, "frame", kNewAndOld);
}

TQImageLabel::~TQImageLabel() { removeObservations(); }

void TQImageLabel::removeObservations() {
  // A part replaced after construction was never observed: its removal raises, the removals after it are
  // skipped and the exception goes no further. A missing part takes no removal.
  try {
    if (textLabel_) {
      textLabel_->removeObserver(this, "text", nullptr);
      textLabel_->removeObserver(this, "attributedText", nullptr);
      textLabel_->removeObserver(this, "font", nullptr);
    }
    if (imageView_) imageView_->removeObserver(this, "image", nullptr);
    removeObserver(this, "frame", nullptr);
  } catch (const platform::SystemException&) {
  }
}

const std::shared_ptr<platform::Label>& TQImageLabel::textLabel() { return madeOnFirstRead(textLabel_, *this); }

const std::shared_ptr<platform::ImageView>& TQImageLabel::imageView() { return madeOnFirstRead(imageView_, *this); }

void TQImageLabel::setImagePostion(int position) {
  imagePostion_ = position;
  observeValueForKeyPath(std::nullopt, nullptr, nullptr, nullptr);
}

void TQImageLabel::observeValueForKeyPath(const std::optional<std::string>& /*keyPath*/, platform::Object* /*object*/,
                                          const platform::KeyValueChange* /*change*/, void* /*context*/) {
  const auto& label = *textLabel();
  // Only the plain text is measured, on one line.
  const Size text = label.text() ? label.font().sizeOfText(*label.text()) : Size{};
  const Size image = imageSize();
  switch (imagePostion_) {
    case kImageLeft:
    case kImageRight:
      layOutSideBySide(text, image);
      break;
    case kImageAbove:
    case kImageBelow:
      layOutStacked(text, image);
      break;
    default:
      break;
  }
}

Size TQImageLabel::imageSize() {
  if (!isAutoImageSize_) return imageView()->bounds().size;
  const auto image = imageView()->image();
  return image ? image->size() : Size{};
}

void TQImageLabel::layOutSideBySide(Size text, Size image) {
  auto& label = *textLabel();
  const Size bounds = this->bounds().size;
  const double textWidth = std::min(text.width, bounds.width - image.width - padding_);
  const double room = bounds.width - image.width - textWidth;
  // The smaller part is centred on the larger; the vertical centring goes by the text's height alone.
  const double offset = std::abs(text.height - image.height) * 0.5;
  const double top = verticalCenter_ ? (bounds.height - text.height) * 0.5 : 0.0;
  const bool textTaller = text.height > image.height;
  const double textY = textTaller ? top : top + offset;
  const double imageY = textTaller ? top + offset : top;

  const auto place = sideBySide(imagePostion_, label.textAlignment(), room, image.width, textWidth, padding_);
  imageView()->setFrame(Rect(place.imageX, imageY, image.width, image.height));
  label.setFrame(Rect(place.textX, textY, textWidth, text.height));

  if (label.lineBreakMode() == platform::LineBreakMode::WordWrap) {
    // Wrapped across the whole bounds' width, not the cut width.
    const Size wrapped =
        label.font().sizeOfText(label.text().value_or(""), {bounds.width, kWrapHeight}, label.lineBreakMode());
    const Rect frame = label.frame();
    label.setFrame(Rect(frame.origin.x, frame.origin.y, frame.size.width, label.text() ? wrapped.height : 0.0));
  }
}

void TQImageLabel::layOutStacked(Size text, Size image) {
  auto& label = *textLabel();
  const Size bounds = this->bounds().size;
  const double imageX = (bounds.width - image.width) * 0.5;
  if (imagePostion_ == kImageAbove) {
    imageView()->setFrame(Rect(imageX, 0, image.width, image.height));
    const double textY = image.height + padding_ - std::abs(text.height - label.font().pointSize());
    label.setFrame(Rect(0, textY, bounds.width, text.height));
  } else {
    label.setFrame(Rect(0, 0, bounds.width, text.height));
    imageView()->setFrame(Rect(imageX, text.height + padding_, image.width, image.height));
  }
}

void TQImageLabel::quicklySetFontPoint(double size, const std::optional<std::string>& hex, TextAlignment alignment,
                                       const std::string& imageName, int imagePosition, long padding) {
  setImagePostion(imagePosition);
  imageView()->setImage(platform::Image::imageNamed(imageName));
  padding_ = static_cast<double>(padding);
  applyLabelStyle(size, hex, alignment);
}

void TQImageLabel::quicklySetFontPoint(double size, const std::optional<std::string>& hex, TextAlignment alignment,
                                       const std::optional<std::string>& /*imageURL*/, Size imageSize,
                                       int imagePosition, long padding) {
  imageView()->setFrame(Rect(0, 0, imageSize.width, imageSize.height));
  isAutoImageSize_ = false;
  setImagePostion(imagePosition);
  padding_ = static_cast<double>(padding);
  applyLabelStyle(size, hex, alignment);
}

void TQImageLabel::applyLabelStyle(double size, const std::optional<std::string>& hex, TextAlignment alignment) {
  // The font change lays out before the alignment is applied, so that layout keeps the earlier alignment.
  TQLabel::quicklySetFontPoint(*textLabel(), size, hex, alignment);
}

}  // namespace gamehost
