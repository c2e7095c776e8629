#pragma once
#include <unicode/unistr.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace gamehost {

// Texts are UTF-8 at the edges; where lengths and positions count, they count UTF-16 code units.
namespace unicode_text {

[[nodiscard]] icu::UnicodeString utf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
[[nodiscard]] std::string utf8(const icu::UnicodeString& text);
// Whether the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
[[nodiscard]] bool isValidUtf8(std::string_view bytes);
// The first `count` user-perceived characters (grapheme clusters) of well-formed UTF-8, the whole text
// when it holds no more. A character is read in at most 64 bytes on average: past that, as in a letter
// followed by endless combining marks, the cut falls on the last code point that fits.
[[nodiscard]] std::string_view leadingCharacters(std::string_view text, std::size_t count);
// The start of well-formed UTF-8 that holds at most `maxBytes` bytes, the whole text when it holds no
// more. The cut falls between user-perceived characters, or between code points where the text starts
// with one character longer than that.
[[nodiscard]] std::string_view leadingBytes(std::string_view text, std::size_t maxBytes);

// A text with at most `maxRun` non-starters (code points whose canonical combining class is not 0) in a
// row, as Unicode's stream-safe text format keeps them, and how many it left out.
struct ThinnedText {
  std::string text;
  std::size_t dropped = 0;
};
// The marks past `maxRun` in a row are dropped, so that no character carries more than that many
// whatever the text holds. Texts of under 2 GiB.
[[nodiscard]] ThinnedText withoutExcessMarks(std::string_view text, std::size_t maxRun);

// The platform's white-space-and-line-break set: general category Z*, U+0009 to U+000D and U+0085.
[[nodiscard]] bool isWhiteSpaceOrLineBreak(UChar32 c);

}  // namespace unicode_text

}  // namespace gamehost
