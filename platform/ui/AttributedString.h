#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Range.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Font.h"

namespace platform {

enum class AttributeName { Font, ForegroundColor, BackgroundColor };
// A font for AttributeName::Font, a colour for the two colours; a value of the other kind draws as absent.
using AttributeValue = std::variant<Font, Color>;
using Attributes = std::map<AttributeName, AttributeValue>;

// A UTF-8 text with attributes over ranges of it. Locations and lengths count UTF-16 code units, as the
// platform's texts do, so an emoji outside the Basic Multilingual Plane is two units long.
//
// The attributes are kept as runs that cover the text, each merged with its neighbours when they hold
// the same attributes, so two strings with the same text and the same attributes at every index are
// equal however they were built.
//
// A range or index that does not lie within the text raises platform::SystemException named
// "NSRangeException", as the platform raises its range exception; nothing is changed then.
class AttributedString {
 public:
  AttributedString() = default;
  // The whole text carries `attributes`.
  explicit AttributedString(std::string text, const Attributes& attributes = {});

  [[nodiscard]] const std::string& string() const { return text_; }
  // In UTF-16 units.
  [[nodiscard]] uint64_t length() const { return length_; }

  // Sets the attribute over the range, replacing its earlier value there.
  void addAttribute(AttributeName name, const AttributeValue& value, Range range);
  void removeAttribute(AttributeName name, Range range);

  // The attributes at the index and, when `effectiveRange` is given, the longest range around it
  // that holds exactly those attributes. Raises for an index at or beyond the end.
  [[nodiscard]] Attributes attributesAtIndex(uint64_t index, Range* effectiveRange = nullptr) const;

  // The byte offset in the UTF-8 text where the UTF-16 unit at `index` begins; an index inside a
  // surrogate pair gives the start of its character, the length gives the text's size.
  [[nodiscard]] size_t utf8Offset(uint64_t index) const;

  friend bool operator==(const AttributedString&, const AttributedString&) = default;
  // The text, then each run's range and attributes, so a failed comparison says where the two differ.
  friend std::ostream& operator<<(std::ostream& out, const AttributedString& text);

 private:
  struct Run {
    uint64_t length = 0;
    Attributes attributes;
    friend bool operator==(const Run&, const Run&) = default;
  };

  void checkRange(Range range) const;
  // Splits the run holding `index` so that a run begins there; returns that run's position.
  size_t splitAt(uint64_t index);
  void mergeEqualNeighbours();
  template <typename Change>
  void changeRuns(Range range, Change change);

  std::string text_;
  uint64_t length_ = 0;
  std::vector<Run> runs_;
};

}  // namespace platform
