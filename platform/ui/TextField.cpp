/*
 * A one-line editable text control. Setters called from code store into text_ or a field and
 * schedule a redraw. The keyboard calls and the clear button go through replaceByUser or
 * clearByUser, which ask the delegate, rebuild the plain string around a UTF-16 range, move the
 * caret and report the change. One process-wide weak pointer records the editing field, so a field
 * that begins editing first asks the recorded one to resign. The virtual geometry functions turn
 * the bounds into rectangles: layoutSubviews places the side views in them, and draw hands them to
 * TextFieldRenderer.
 */
#include "platform/ui/TextField.h"

#include <cairo.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextFieldRenderer.h"
#include "platform/ui/TouchEvent.h"

namespace platform {
namespace {

using Operation = TextFieldDelegate::Operation;

// The field that edits now; main thread only, as every view.
std::weak_ptr<TextField>& currentFirstResponder() {
  // Weak, so recording the editing field does not keep it alive; a destroyed field locks to null
  // and counts as no responder.
  static std::weak_ptr<TextField> field;
  return field;
}

// The room a border style keeps between its edge and the text.
double horizontalInset(TextBorderStyle style) {
  switch (style) {
    case TextBorderStyle::None:
      return 0.0;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
      return 2.0;
    case TextBorderStyle::RoundedRect:
      return 7.0;
  }
  // Reached only by a value that names no enumerator.
  return 0.0;
}

// The clear button is a 19-point square, kept 6 points in from the right edge when no right view
// shows.
constexpr double kClearButtonSide = 19.0;
constexpr double kClearButtonMargin = 6.0;
constexpr Color kPlaceholderColor = Color::rgba(0.7, 0.7, 0.7);

// Centres `size` in the bounds' height at `x`: bounds at y 0 and 30 high, size 19 gives y 5.5.
Rect centredVertically(const Rect& bounds, double x, Size size) {
  return {x, bounds.origin.y + (bounds.size.height - size.height) / 2.0, size.width, size.height};
}

}  // namespace

TextField::TextField(const Rect& frame) : Control(frame) {}

TextField::~TextField() = default;

std::string TextField::text() const { return attributedText().string(); }

void TextField::setText(std::optional<std::string> text) {
  text_.setPlain(std::move(text));
  textReplaced();
}

void TextField::setAttributedText(std::optional<AttributedString> text) {
  text_.setAttributed(std::move(text));
  textReplaced();
}

void TextField::textReplaced() {
  const auto alive = keepAlive();
  // text_ already holds the new text here, so endOfDocument measures the new length and the caret
  // lands after it.
  selection_ = {endOfDocument(), endOfDocument()};
  layoutSubviews();
  setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
  const auto alive = keepAlive();
  text_.setFont(font);
  setNeedsDisplay();
}

void TextField::setTextColor(std::optional<Color> color) {
  const auto alive = keepAlive();
  text_.setColor(color);
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  const auto alive = keepAlive();
  textAlignment_ = alignment;
  setNeedsDisplay();
}

std::optional<std::string> TextField::placeholder() const {
  if (!placeholder_) return std::nullopt;
  return placeholder_->string();
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
  // A plain placeholder gets the light grey as its foreground colour; none clears the attributed
  // one too.
  if (!placeholder) return setAttributedPlaceholder(std::nullopt);
  setAttributedPlaceholder(
      AttributedString(std::move(*placeholder), {{AttributeName::ForegroundColor, kPlaceholderColor}}));
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
  const auto alive = keepAlive();
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  const auto alive = keepAlive();
  borderStyle_ = style;
  layoutSubviews();
  setNeedsDisplay();
}

void TextField::setBackground(std::shared_ptr<const Image> image) {
  const auto alive = keepAlive();
  background_ = std::move(image);
  setNeedsDisplay();
}

void TextField::replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
  // Setting the same view again returns before it would be removed and added back.
  if (slot == view) return;
  const auto alive = keepAlive();
  // The old view is removed only while this field is still its superview, so a view moved
  // elsewhere stays there.
  if (slot && slot->superview().get() == this) slot->removeFromSuperview();
  slot = std::move(view);
  if (slot) addSubview(slot);
  layoutSubviews();
}

void TextField::setLeftView(std::shared_ptr<View> view) { replaceSideView(leftView_, std::move(view)); }

void TextField::setRightView(std::shared_ptr<View> view) { replaceSideView(rightView_, std::move(view)); }

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  const auto alive = keepAlive();
  leftViewMode_ = mode;
  layoutSubviews();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  const auto alive = keepAlive();
  rightViewMode_ = mode;
  layoutSubviews();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  const auto alive = keepAlive();
  clearButtonMode_ = mode;
  setNeedsDisplay();
}

bool TextField::isShown(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return editing_;
    case TextFieldViewMode::UnlessEditing:
      return !editing_;
    case TextFieldViewMode::Always:
      return true;
  }
  // Reached only by a value that names no enumerator.
  return false;
}

bool TextField::isClearButtonShown() const { return attributedText().length() > 0 && isShown(clearButtonMode_); }

std::shared_ptr<TextFieldDelegate> TextField::answering(TextFieldDelegate::Operation operation) const {
  auto delegate = delegate_.lock();
  // A null answer makes every caller treat a question as yes and skip a report.
  return delegate && delegate->answers(operation) ? delegate : nullptr;
}

bool TextField::becomeFirstResponder() {
  if (editing_) return true;
  if (!isEnabled()) return false;
  const auto alive = keepAlive();
  // The delegate is asked before the editing field resigns, so a refusal here leaves that field
  // editing.
  if (const auto delegate = answering(Operation::ShouldBeginEditing);
      delegate && !delegate->textFieldShouldBeginEditing(*this)) {
    return false;
  }
  // The recorded field cannot be this one, because this field is recorded only while editing_ is
  // true, and that case returned above.
  if (const auto current = currentFirstResponder().lock(); current && !current->resignFirstResponder()) return false;
  editing_ = true;
  // shared_from_this needs the field to be owned by a shared pointer.
  currentFirstResponder() = std::static_pointer_cast<TextField>(shared_from_this());
  // Side-view visibility can depend on editing_, so layout follows the state change.
  layoutSubviews();
  setNeedsDisplay();
  if (const auto delegate = answering(Operation::DidBeginEditing)) delegate->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEvents::EditingDidBegin);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!editing_) return true;
  const auto alive = keepAlive();
  if (const auto delegate = answering(Operation::ShouldEndEditing);
      delegate && !delegate->textFieldShouldEndEditing(*this)) {
    return false;
  }
  editing_ = false;
  // Only the editing field is recorded, so this drops this field's own record.
  currentFirstResponder().reset();
  layoutSubviews();
  setNeedsDisplay();
  if (const auto delegate = answering(Operation::DidEndEditing)) delegate->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEvents::EditingDidEnd);
  return true;
}

void TextField::insertText(const std::string& text) {
  // Only the exact string "\n" is the return key; a text holding a newline among other characters
  // is inserted as it is.
  if (text == "\n") {
    if (const auto delegate = answering(Operation::ShouldReturn)) delegate->textFieldShouldReturn(*this);
    return;
  }
  // The selection is ordered (setSelectedTextRange and replaceText keep start ≤ end), so the
  // length start to end cannot wrap.
  const uint64_t start = selection_.start.offset_;
  replaceByUser({start, selection_.end.offset_ - start}, text);
}

void TextField::deleteBackward() {
  uint64_t start = selection_.start.offset_;
  const uint64_t end = selection_.end.offset_;
  if (start == end) {
    if (start == 0) return;
    // With a caret the deletion reaches back one user-perceived character: a caret at 2 after a
    // two-unit emoji gives the range {0, 2}.
    start = previousCharacterStart(start);
  }
  replaceByUser({start, end - start}, "");
}

uint64_t TextField::previousCharacterStart(uint64_t offset) const {
  const std::string& text = attributedText().string();
  UErrorCode status = U_ZERO_ERROR;
  // ICU calls do nothing once status holds an error, so the single check below covers opening,
  // creating and attaching.
  UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  UBreakIterator* characters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(characters, utf8, &status);
  // ICU walks UTF-8 bytes, so the UTF-16 offset is converted first. For "e" plus a combining
  // acute, offset 2 becomes byte 3, and the preceding boundary is byte 0.
  const int32_t byte = U_SUCCESS(status)
                           ? ubrk_preceding(characters, static_cast<int32_t>(attributedText().utf8Offset(offset)))
                           : UBRK_DONE;
  ubrk_close(characters);
  utext_close(utf8);
  // No boundary was found, or ICU failed: the step falls back to one UTF-16 unit.
  if (byte == UBRK_DONE) return offset - 1;
  // The byte boundary becomes a UTF-16 offset again by measuring the prefix before it.
  return AttributedString(text.substr(0, static_cast<size_t>(byte))).length();
}

void TextField::replaceByUser(Range range, const std::string& replacement) {
  const auto alive = keepAlive();
  if (const auto delegate = answering(Operation::ShouldChangeCharacters);
      delegate && !delegate->shouldChangeCharactersInRange(*this, range, replacement)) {
    return;
  }
  // `old` is read only while the new string is built, which happens before replaceText replaces
  // the text.
  const AttributedString& old = attributedText();
  const size_t from = old.utf8Offset(range.location);
  const size_t to = old.utf8Offset(range.location + range.length);
  // Example: "abc" with the caret at 1 and "XY" typed gives bytes 1 to 1, the text "aXYc" and the
  // caret at 3.
  replaceText(old.string().substr(0, from) + replacement + old.string().substr(to),
              range.location + AttributedString(replacement).length());
  reportUsersChange();
}

void TextField::reportUsersChange() {
  sendActionsForControlEvents(ControlEvents::EditingChanged);
  NotificationCenter::defaultCenter().post(kTextDidChangeNotification, shared_from_this());
}

void TextField::clearByUser() {
  const auto alive = keepAlive();
  if (const auto delegate = answering(Operation::ShouldClear); delegate && !delegate->textFieldShouldClear(*this)) {
    return;
  }
  // Clearing puts the caret at 0; a delegate that refuses keeps both text and selection.
  replaceText("", 0);
  reportUsersChange();
}

void TextField::replaceText(std::string text, uint64_t caret) {
  text_.setPlain(std::move(text));
  selection_ = {TextPosition(caret), TextPosition(caret)};
  layoutSubviews();
  setNeedsDisplay();
}

std::optional<TextPosition> TextField::positionFromPosition(TextPosition position, std::int64_t offset) const {
  // The sum is signed, so a negative offset past the start is caught: position 3 with offset -5
  // gives -2, which is none.
  const auto target = static_cast<std::int64_t>(position.offset_) + offset;
  if (target < 0 || target > static_cast<std::int64_t>(attributedText().length())) return std::nullopt;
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
  const auto alive = keepAlive();
  if (!range) return;
  // A reversed range is accepted and ordered; only its end is checked, since offsets cannot be
  // negative.
  auto [start, end] = std::minmax(range->start.offset_, range->end.offset_);
  if (end > attributedText().length()) return;
  selection_ = {TextPosition(start), TextPosition(end)};
  setNeedsDisplay();
}

Rect TextField::borderRectForBounds(const Rect& bounds) const { return bounds; }

Rect TextField::withoutSideParts(const Rect& rect) const {
  const Rect field = bounds();
  // The border inset comes first. Side views and the clear button then narrow the rectangle,
  // measured in the field's own bounds rather than in `rect`.
  double left = rect.origin.x + horizontalInset(borderStyle_);
  double right = rect.origin.x + rect.size.width - horizontalInset(borderStyle_);
  if (leftView_ && isShown(leftViewMode_)) left = std::max(left, leftViewRectForBounds(field).maxX());
  if (rightView_ && isShown(rightViewMode_)) right = std::min(right, rightViewRectForBounds(field).origin.x);
  // Example with width 200, rounded border and a shown right view 30 wide: right goes 193, then
  // 170, then 151 for the clear button, so the text is 144 wide from x 7.
  if (isClearButtonShown()) right = std::min(right, clearButtonRectForBounds(field).origin.x);
  // A field too narrow for its parts gets width 0 rather than a negative width.
  return {left, rect.origin.y, std::max(0.0, right - left), rect.size.height};
}

Rect TextField::textRectForBounds(const Rect& bounds) const { return withoutSideParts(bounds); }

Rect TextField::placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

Rect TextField::editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
  double right = bounds.maxX() - kClearButtonMargin;
  // A shown right view takes the margin's place: the clear button sits against the view's left
  // edge.
  if (rightView_ && isShown(rightViewMode_)) right = rightViewRectForBounds(bounds).origin.x;
  return centredVertically(bounds, right - kClearButtonSide, {kClearButtonSide, kClearButtonSide});
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
  // A missing view gives a zero size at the edge.
  const Size size = leftView_ ? leftView_->frame().size : Size{};
  return centredVertically(bounds, bounds.origin.x, size);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
  const Size size = rightView_ ? rightView_->frame().size : Size{};
  return centredVertically(bounds, bounds.maxX() - size.width, size);
}

// Only the side views have frames; the text and clear-button rectangles are computed again at each
// draw.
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
  const TextFieldRenderer renderer(*this);
  renderer.drawBorder(context, borderRectForBounds(bounds()));
  // The placeholder shows whenever the text is empty, whether or not the field is editing.
  if (attributedText().length() == 0) {
    if (placeholder_) drawPlaceholder(context, placeholderRectForBounds(bounds()));
  } else {
    drawTextInRect(context, editing_ ? editingRectForBounds(bounds()) : textRectForBounds(bounds()));
  }
  // Drawn last, so the button lies over the border and the text.
  if (isClearButtonShown()) TextFieldRenderer::drawClearButton(context, clearButtonRectForBounds(bounds()));
}

void TextField::drawTextInRect(cairo_t* context, const Rect& rect) const {
  // Clip keeps the line unbroken and lets TextLayout place it across the width; the placeholder
  // truncates its tail with an ellipsis instead.
  TextFieldRenderer(*this).drawLine(context, attributedText(), textColor(), LineBreakMode::Clip, rect);
}

void TextField::drawPlaceholder(cairo_t* context, const Rect& rect) const {
  // The save and restore keep the translation from reaching the clear button drawn afterwards.
  cairo_save(context);
  cairo_translate(context, rect.origin.x, rect.origin.y);
  drawPlaceholderInRect(context, {{0.0, 0.0}, rect.size});
  cairo_restore(context);
}

void TextField::drawPlaceholderInRect(cairo_t* context, const Rect& rect) const {
  if (placeholder_) {
    TextFieldRenderer(*this).drawLine(context, *placeholder_, kPlaceholderColor, LineBreakMode::TruncateTail, rect);
  }
}

void TextField::touchesEnded(const TouchEvent& event) {
  const Point point = event.locationIn(*this);
  // Taken before Control::touchesEnded runs, so the decision uses the tracking state the touch
  // ended with.
  const bool tapped = isTracking() && bounds().contains(point);
  Control::touchesEnded(event);
  if (!tapped) return;
  // A tap on the clear button empties the field and then still begins editing.
  if (isClearButtonShown() && clearButtonRectForBounds(bounds()).contains(point)) clearByUser();
  becomeFirstResponder();
}

}  // namespace platform
