/*
 * Works on an attributed string taken by value and returns the changed copy, so callers must set
 * the result back on their view.
 */
#include "uikit/TQTextHighlight.h"

namespace gamehost {

std::optional<platform::AttributedString> TQTextHighlight::highlightedText(
    std::optional<platform::AttributedString> text, platform::Range range) {
  if (!text) return std::nullopt;
  using platform::AttributeName;
  const platform::Range whole{0, text->length()};
  // Clearing across the whole text before adding is what drops the previous highlight.
  text->removeAttribute(AttributeName::BackgroundColor, whole);
  text->removeAttribute(AttributeName::ForegroundColor, whole);
  if (range.length > 0) {
    text->addAttribute(AttributeName::BackgroundColor, platform::Color::rgba(0, 0, 1), range);
    text->addAttribute(AttributeName::ForegroundColor, platform::Color::white(), range);
  }
  return text;
}

}  // namespace gamehost
