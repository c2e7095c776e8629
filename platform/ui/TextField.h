#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Range.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineBreakMode.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextPosition.h"

namespace platform {

// The platform's numbering.
enum class TextBorderStyle : std::int64_t { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
// When a side view or the clear button shows.
enum class TextFieldViewMode : std::int64_t { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };
enum class ReturnKeyType : std::int64_t {
  Default = 0,
  Go = 1,
  Google = 2,
  Join = 3,
  Next = 4,
  Route = 5,
  Search = 6,
  Send = 7,
  Yahoo = 8,
  Done = 9,
  EmergencyCall = 10,
  Continue = 11,
};

// A one-line editable text.
//
// The text counts UTF-16 units, as the platform's texts do; positions and selections are places between
// them. The plain and the attributed text are one text seen two ways, as in Label: setting the text gives
// it the field's font and text colour, and setting either of those applies it over the whole text. An
// edit by the user sets the edited text in the field's font and colour. The user edits through the keyboard's two
// calls, `insertText` and `deleteBackward`, which replace the selection, ask the delegate first and post
// kTextDidChangeNotification with the field as object when the text changed; setting the text from code asks nobody and
// posts nothing.
//
// Keyboard focus: at most one field edits at a time. A field that becomes first responder first asks
// the one that edits to resign, and fails when that one refuses; a disabled field never edits. As a
// control the field sends editing did begin, editing changed (for the user's edits) and editing did end.
//
// A field that edits or is edited is owned by a shared pointer, as every view is: the notification and
// the keyboard focus refer to it.
//
// The geometry functions are the places where a subclass moves the field's parts; drawing and the
// side views' layout go through them.
class TextField : public Control {
 public:
  static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

  explicit TextField(const Rect& frame = {});
  ~TextField() override;

  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<TextField>(); }

  // Never none when read: an empty field reads "".
  [[nodiscard]] std::string text() const;
  // Puts the caret at the end of the new text.
  void setText(std::optional<std::string> text);
  [[nodiscard]] const AttributedString& attributedText() const { return text_.attributed(); }
  // None empties the field; the caret goes to the end.
  void setAttributedText(std::optional<AttributedString> text);
  [[nodiscard]] const Font& font() const { return text_.font(); }
  void setFont(const Font& font);
  [[nodiscard]] Color textColor() const { return text_.color(); }
  // None gives black.
  void setTextColor(std::optional<Color> color);
  [[nodiscard]] TextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(TextAlignment alignment);

  // Shown in light grey while the text is empty; the plain and the attributed placeholder are one.
  [[nodiscard]] std::optional<std::string> placeholder() const;
  void setPlaceholder(std::optional<std::string> placeholder);
  [[nodiscard]] const std::optional<AttributedString>& attributedPlaceholder() const { return placeholder_; }
  void setAttributedPlaceholder(std::optional<AttributedString> placeholder);

  [[nodiscard]] TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  // Drawn stretched over the border rectangle, except for the rounded-rectangle style, which draws its own.
  [[nodiscard]] std::shared_ptr<const Image> background() const { return background_; }
  void setBackground(std::shared_ptr<const Image> image);

  // Side views are subviews of the field, placed in their rectangles and hidden while their mode says so.
  [[nodiscard]] std::shared_ptr<View> leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  [[nodiscard]] TextFieldViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  [[nodiscard]] std::shared_ptr<View> rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  [[nodiscard]] TextFieldViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(TextFieldViewMode mode);
  // The clear button shows only over a text that is not empty.
  [[nodiscard]] TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  [[nodiscard]] ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

  [[nodiscard]] std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  // Answers whether the field edits afterwards.
  bool becomeFirstResponder();
  // Answers whether the field no longer edits afterwards.
  bool resignFirstResponder();
  [[nodiscard]] bool isEditing() const { return editing_; }

  // The keyboard's calls. A newline is the return key: it asks textFieldShouldReturn and inserts
  // nothing. Deleting with an empty selection removes the whole character before the caret (an emoji
  // of two UTF-16 units, an accented letter of a letter and a mark).
  void insertText(const std::string& text);
  void deleteBackward();

  [[nodiscard]] TextPosition beginningOfDocument() const { return TextPosition(0); }
  [[nodiscard]] TextPosition endOfDocument() const { return TextPosition(attributedText().length()); }
  // None when the place lies outside the text.
  [[nodiscard]] std::optional<TextPosition> positionFromPosition(TextPosition position, std::int64_t offset) const;
  [[nodiscard]] std::int64_t offsetFromPosition(TextPosition from, TextPosition to) const;
  // None when either position is none; otherwise the range between them, whichever comes first.
  [[nodiscard]] std::optional<TextRange> textRangeFromPosition(std::optional<TextPosition> from,
                                                               std::optional<TextPosition> to) const;
  [[nodiscard]] TextRange selectedTextRange() const { return selection_; }
  // Ignores none and a range reaching beyond the text: the selection stays as it was.
  void setSelectedTextRange(std::optional<TextRange> range);

  // Geometry in the field's bounds space, given its bounds.
  [[nodiscard]] virtual Rect borderRectForBounds(const Rect& bounds) const;
  [[nodiscard]] virtual Rect textRectForBounds(const Rect& bounds) const;
  [[nodiscard]] virtual Rect placeholderRectForBounds(const Rect& bounds) const;
  [[nodiscard]] virtual Rect editingRectForBounds(const Rect& bounds) const;
  [[nodiscard]] virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
  [[nodiscard]] virtual Rect leftViewRectForBounds(const Rect& bounds) const;
  [[nodiscard]] virtual Rect rightViewRectForBounds(const Rect& bounds) const;

  // Draws the text, or the placeholder while the text is empty, in the given rectangle.
  virtual void drawTextInRect(cairo_t* context, const Rect& rect) const;
  // As the platform's placeholder label does, the field calls this in the placeholder's own space: the
  // context's origin is the placeholder rectangle's top left and `rect` starts at (0, 0).
  virtual void drawPlaceholderInRect(cairo_t* context, const Rect& rect) const;

  // Places the side views for the current bounds and editing state; every setter that moves them calls it.
  void layoutSubviews() override;

  void draw(cairo_t* context) const override;
  // A tap that ends inside the field begins editing; one on the clear button clears first.
  void touchesEnded(const TouchEvent& event) override;

 protected:
  [[nodiscard]] bool isClearButtonShown() const;
  [[nodiscard]] bool isShown(TextFieldViewMode mode) const;

 private:
  // Replaces `range` by `replacement` as the user's edit: asks the delegate, puts the caret after the
  // replacement, posts the change.
  void replaceByUser(Range range, const std::string& replacement);
  // The delegate when it answers the operation, otherwise null.
  [[nodiscard]] std::shared_ptr<TextFieldDelegate> answering(TextFieldDelegate::Operation operation) const;
  void clearByUser();
  void reportUsersChange();
  // After the text was set from code: the caret goes to the end.
  void textReplaced();
  // Sets the user's edited text in the field's font and colour, with the caret at `caret`.
  void replaceText(std::string text, uint64_t caret);
  // The start of the user-perceived character that ends at the UTF-16 `offset`.
  [[nodiscard]] uint64_t previousCharacterStart(uint64_t offset) const;
  // Calls drawPlaceholderInRect in the placeholder's own space.
  void drawPlaceholder(cairo_t* context, const Rect& rect) const;
  void replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
  [[nodiscard]] Rect withoutSideParts(const Rect& rect) const;

  StyledText text_{Font::systemFontOfSize(17.0), Color::black()};
  TextAlignment textAlignment_ = TextAlignment::Natural;
  std::optional<AttributedString> placeholder_;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  std::shared_ptr<const Image> background_;
  std::shared_ptr<View> leftView_;
  std::shared_ptr<View> rightView_;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
  TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool editing_ = false;
  TextRange selection_{TextPosition(0), TextPosition(0)};
};

}  // namespace platform
