#pragma once
#include <ostream>
#include <string>

namespace platform {

// A value that a page posted: its kind and its text. A string's text is the string itself; a number,
// boolean, null or undefined reads as script would print it; arrays and objects as JSON.
struct ScriptValue {
  enum class Kind { String, Number, Boolean, Null, Undefined, Array, Object };

  Kind kind = Kind::Undefined;
  std::string text = "undefined";

  static ScriptValue string(std::string value) { return {Kind::String, std::move(value)}; }
  [[nodiscard]] bool isString() const { return kind == Kind::String; }

  friend bool operator==(const ScriptValue&, const ScriptValue&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ScriptValue& value) { return out << value.text; }

}  // namespace platform
