#pragma once
#include <string>

#include "platform/foundation/Range.h"

namespace platform {

class TextField;

// What a text field asks and tells while the user edits it. A delegate says which operations it
// answers; a question it does not answer counts as yes, and a report it does not answer is not sent.
class TextFieldDelegate {
 public:
  enum class Operation {
    ShouldBeginEditing,
    DidBeginEditing,
    ShouldEndEditing,
    DidEndEditing,
    ShouldChangeCharacters,
    ShouldClear,
    ShouldReturn,
  };

  virtual ~TextFieldDelegate() = default;

  [[nodiscard]] virtual bool answers(Operation operation) const = 0;

  virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
  // Before the user's edit replaces `range` (UTF-16 units of the current text) by `replacement`;
  // an empty replacement deletes.
  virtual bool shouldChangeCharactersInRange(TextField& /*textField*/, Range /*range*/,
                                             const std::string& /*replacement*/) {
    return true;
  }
  // Before the clear button empties the field.
  virtual bool textFieldShouldClear(TextField& /*textField*/) { return true; }
  // The return key was pressed; the answer is the platform's to ignore, the field does nothing more.
  virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

}  // namespace platform
