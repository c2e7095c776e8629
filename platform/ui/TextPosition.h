#pragma once
#include <cstdint>

namespace platform {

class TextField;

// A place in an editable text, between two UTF-16 units. Callers treat it as opaque: they get positions
// from the text they edit (its beginning, its end, a position moved by an offset) and compare them
// through that text, never by reading a number out of one.
class TextPosition {
 public:
  friend bool operator==(const TextPosition&, const TextPosition&) = default;

 private:
  friend class TextField;
  explicit TextPosition(uint64_t offset) : offset_(offset) {}

  uint64_t offset_ = 0;
};

// The stretch between two positions, start never after end; an empty range is a caret.
struct TextRange {
  TextPosition start;
  TextPosition end;

  [[nodiscard]] bool isEmpty() const { return start == end; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

}  // namespace platform
