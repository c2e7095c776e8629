#include "platform/ui/TextField.h"

#include <unicode/ubrk.h>
#include <unicode/ustring.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TouchEvent.h"

namespace platform {
namespace {

using Operation = TextFieldDelegate::Operation;

// The field that edits now; main thread only, as every view.
std::weak_ptr<TextField>& currentFirstResponder() {
  static std::weak_ptr<TextField> field;
  return field;
}

std::u16string toUtf16(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  std::u16string result(static_cast<size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(result.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                       &status);
  return result;
}

std::string toUtf8(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  std::string result(static_cast<size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(result.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                     &status);
  return result;
}

// The start of the user-perceived character that ends at `offset`.
uint64_t previousCharacterStart(const std::u16string& text, uint64_t offset) {
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* characters =
      ubrk_open(UBRK_CHARACTER, "", text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return offset - 1;
  const int32_t start = ubrk_preceding(characters, static_cast<int32_t>(offset));
  ubrk_close(characters);
  return start == UBRK_DONE ? 0 : static_cast<uint64_t>(start);
}

// The room a border style keeps between its edge and the text.
double horizontalInset(TextBorderStyle style) {
  switch (style) {
    case TextBorderStyle::None: return 0.0;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel: return 2.0;
    case TextBorderStyle::RoundedRect: return 7.0;
  }
  return 0.0;
}

constexpr double kClearButtonSide = 19.0;
constexpr double kClearButtonMargin = 6.0;
constexpr Color kPlaceholderColor = Color::rgba(0.7, 0.7, 0.7);

Rect centredVertically(const Rect& bounds, double x, Size size) {
  return {x, bounds.origin.y + (bounds.size.height - size.height) / 2.0, size.width, size.height};
}

}  // namespace

TextField::TextField(const Rect& frame) : View(frame) {}

TextField::~TextField() = default;

std::string TextField::text() const { return toUtf8(text_); }

void TextField::setText(std::optional<std::string> text) {
  text_ = toUtf16(text.value_or(""));
  selection_ = {endOfDocument(), endOfDocument()};
  layoutSubviews();
  setNeedsDisplay();
}

void TextField::setTextColor(std::optional<Color> color) {
  textColor_ = color.value_or(Color::black());
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  layoutSubviews();
  setNeedsDisplay();
}

void TextField::setBackground(std::shared_ptr<const Image> image) {
  background_ = std::move(image);
  setNeedsDisplay();
}

void TextField::replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
  if (slot == view) return;
  if (slot && slot->superview().get() == this) slot->removeFromSuperview();
  slot = std::move(view);
  if (slot) addSubview(slot);
  layoutSubviews();
}

void TextField::setLeftView(std::shared_ptr<View> view) { replaceSideView(leftView_, std::move(view)); }

void TextField::setRightView(std::shared_ptr<View> view) { replaceSideView(rightView_, std::move(view)); }

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  leftViewMode_ = mode;
  layoutSubviews();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  rightViewMode_ = mode;
  layoutSubviews();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  setNeedsDisplay();
}

bool TextField::isShown(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return editing_;
    case TextFieldViewMode::UnlessEditing: return !editing_;
    case TextFieldViewMode::Always: return true;
  }
  return false;
}

bool TextField::isClearButtonShown() const { return !text_.empty() && isShown(clearButtonMode_); }

bool TextField::becomeFirstResponder() {
  if (editing_) return true;
  const auto delegate = delegate_.lock();
  if (delegate && delegate->answers(Operation::ShouldBeginEditing) && !delegate->textFieldShouldBeginEditing(*this)) {
    return false;
  }
  if (const auto current = currentFirstResponder().lock(); current && !current->resignFirstResponder()) return false;
  editing_ = true;
  currentFirstResponder() = std::static_pointer_cast<TextField>(shared_from_this());
  layoutSubviews();
  setNeedsDisplay();
  if (delegate && delegate->answers(Operation::DidBeginEditing)) delegate->textFieldDidBeginEditing(*this);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!editing_) return true;
  const auto delegate = delegate_.lock();
  if (delegate && delegate->answers(Operation::ShouldEndEditing) && !delegate->textFieldShouldEndEditing(*this)) {
    return false;
  }
  editing_ = false;
  currentFirstResponder().reset();
  layoutSubviews();
  setNeedsDisplay();
  if (delegate && delegate->answers(Operation::DidEndEditing)) delegate->textFieldDidEndEditing(*this);
  return true;
}

void TextField::insertText(const std::string& text) {
  if (text == "\n") {
    if (const auto delegate = delegate_.lock(); delegate && delegate->answers(Operation::ShouldReturn)) {
      delegate->textFieldShouldReturn(*this);
    }
    return;
  }
  const uint64_t start = selection_.start.offset_;
  replaceByUser({start, selection_.end.offset_ - start}, toUtf16(text));
}

void TextField::deleteBackward() {
  uint64_t start = selection_.start.offset_;
  const uint64_t end = selection_.end.offset_;
  if (start == end) {
    if (start == 0) return;
    start = previousCharacterStart(text_, start);
  }
  replaceByUser({start, end - start}, u"");
}

void TextField::replaceByUser(Range range, const std::u16string& replacement) {
  if (const auto delegate = delegate_.lock(); delegate && delegate->answers(Operation::ShouldChangeCharacters) &&
                                              !delegate->shouldChangeCharactersInRange(*this, range, toUtf8(replacement))) {
    return;
  }
  text_.replace(range.location, range.length, replacement);
  const TextPosition caret(range.location + replacement.size());
  selection_ = {caret, caret};
  layoutSubviews();
  setNeedsDisplay();
  NotificationCenter::defaultCenter().post(kTextDidChangeNotification, shared_from_this());
}

void TextField::clearByUser() {
  if (const auto delegate = delegate_.lock();
      delegate && delegate->answers(Operation::ShouldClear) && !delegate->textFieldShouldClear(*this)) {
    return;
  }
  text_.clear();
  selection_ = {beginningOfDocument(), beginningOfDocument()};
  layoutSubviews();
  setNeedsDisplay();
  NotificationCenter::defaultCenter().post(kTextDidChangeNotification, shared_from_this());
}

std::optional<TextPosition> TextField::positionFromPosition(TextPosition position, std::int64_t offset) const {
  const auto target = static_cast<std::int64_t>(position.offset_) + offset;
  if (target < 0 || target > static_cast<std::int64_t>(text_.size())) return std::nullopt;
  return TextPosition(static_cast<uint64_t>(target));
}

std::int64_t TextField::offsetFromPosition(TextPosition from, TextPosition to) const {
  return static_cast<std::int64_t>(to.offset_) - static_cast<std::int64_t>(from.offset_);
}

std::optional<TextRange> TextField::textRangeFromPosition(std::optional<TextPosition> from,
                                                          std::optional<TextPosition> to) const {
  if (!from || !to) return std::nullopt;
  if (to->offset_ < from->offset_) std::swap(from, to);
  return TextRange{*from, *to};
}

void TextField::setSelectedTextRange(std::optional<TextRange> range) {
  if (!range) return;
  auto [start, end] = std::minmax(range->start.offset_, range->end.offset_);
  if (end > text_.size()) return;
  selection_ = {TextPosition(start), TextPosition(end)};
  setNeedsDisplay();
}

Rect TextField::borderRectForBounds(const Rect& bounds) const { return bounds; }

Rect TextField::withoutSideParts(const Rect& rect) const {
  const Rect field = bounds();
  double left = rect.origin.x + horizontalInset(borderStyle_);
  double right = rect.origin.x + rect.size.width - horizontalInset(borderStyle_);
  if (leftView_ && isShown(leftViewMode_)) left = std::max(left, leftViewRectForBounds(field).maxX());
  if (rightView_ && isShown(rightViewMode_)) right = std::min(right, rightViewRectForBounds(field).origin.x);
  if (isClearButtonShown()) right = std::min(right, clearButtonRectForBounds(field).origin.x);
  return {left, rect.origin.y, std::max(0.0, right - left), rect.size.height};
}

Rect TextField::textRectForBounds(const Rect& bounds) const { return withoutSideParts(bounds); }

Rect TextField::placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

Rect TextField::editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
  double right = bounds.maxX() - kClearButtonMargin;
  if (rightView_ && isShown(rightViewMode_)) right = rightViewRectForBounds(bounds).origin.x;
  return centredVertically(bounds, right - kClearButtonSide, {kClearButtonSide, kClearButtonSide});
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
  const Size size = leftView_ ? leftView_->frame().size : Size{};
  return centredVertically(bounds, bounds.origin.x, size);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
  const Size size = rightView_ ? rightView_->frame().size : Size{};
  return centredVertically(bounds, bounds.maxX() - size.width, size);
}

void TextField::layoutSubviews() {
  if (leftView_) {
    leftView_->setFrame(leftViewRectForBounds(bounds()));
    leftView_->setHidden(!isShown(leftViewMode_));
  }
  if (rightView_) {
    rightView_->setFrame(rightViewRectForBounds(bounds()));
    rightView_->setHidden(!isShown(rightViewMode_));
  }
}

void TextField::draw(cairo_t* context) const {
  drawBorder(context, borderRectForBounds(bounds()));
  if (text_.empty()) {
    if (placeholder_) drawPlaceholderInRect(context, placeholderRectForBounds(bounds()));
  } else {
    drawTextInRect(context, editing_ ? editingRectForBounds(bounds()) : textRectForBounds(bounds()));
  }
  if (isClearButtonShown()) drawClearButton(context, clearButtonRectForBounds(bounds()));
}

void TextField::drawTextInRect(cairo_t* /*context*/, const Rect& /*rect*/) const {}

void TextField::drawPlaceholderInRect(cairo_t* /*context*/, const Rect& /*rect*/) const {}

void TextField::drawBorder(cairo_t* context, const Rect& rect) const {
  if (borderStyle_ != TextBorderStyle::RoundedRect && background_) background_->drawInRect(context, rect);
  switch (borderStyle_) {
    case TextBorderStyle::None: return;
    case TextBorderStyle::Line:
      cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
      break;
    case TextBorderStyle::Bezel:
      cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
      break;
    case TextBorderStyle::RoundedRect: {
      constexpr double kRadius = 5.0;
      const double x = rect.origin.x + 0.5, y = rect.origin.y + 0.5;
      const double w = rect.size.width - 1.0, h = rect.size.height - 1.0;
      cairo_new_sub_path(context);
      cairo_arc(context, x + w - kRadius, y + kRadius, kRadius, -M_PI / 2.0, 0.0);
      cairo_arc(context, x + w - kRadius, y + h - kRadius, kRadius, 0.0, M_PI / 2.0);
      cairo_arc(context, x + kRadius, y + h - kRadius, kRadius, M_PI / 2.0, M_PI);
      cairo_arc(context, x + kRadius, y + kRadius, kRadius, M_PI, 1.5 * M_PI);
      cairo_close_path(context);
      cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
      cairo_fill_preserve(context);
      cairo_set_source_rgb(context, 0.8, 0.8, 0.8);
      cairo_set_line_width(context, 1.0);
      cairo_stroke(context);
      return;
    }
  }
  cairo_set_line_width(context, 1.0);
  cairo_rectangle(context, rect.origin.x + 0.5, rect.origin.y + 0.5, rect.size.width - 1.0, rect.size.height - 1.0);
  cairo_stroke(context);
}

// A grey disc with a white cross.
void TextField::drawClearButton(cairo_t* context, const Rect& rect) const {
  const double cx = rect.midX(), cy = rect.midY(), radius = rect.size.width / 2.0;
  cairo_set_source_rgb(context, 0.7, 0.7, 0.7);
  cairo_arc(context, cx, cy, radius, 0.0, 2.0 * M_PI);
  cairo_fill(context);
  const double arm = radius * 0.4;
  cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
  cairo_set_line_width(context, 1.5);
  cairo_move_to(context, cx - arm, cy - arm);
  cairo_line_to(context, cx + arm, cy + arm);
  cairo_move_to(context, cx + arm, cy - arm);
  cairo_line_to(context, cx - arm, cy + arm);
  cairo_stroke(context);
}

void TextField::touchesEnded(const TouchEvent& event) {
  const Point point = event.locationIn(*this);
  if (isClearButtonShown() && clearButtonRectForBounds(bounds()).contains(point)) clearByUser();
  becomeFirstResponder();
}

}  // namespace platform
