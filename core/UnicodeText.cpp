#include "core/UnicodeText.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace gamehost {

namespace unicode_text {

namespace {

// Twice the longest emoji sequences, which take about 35 bytes.
constexpr std::size_t kBytesPerCharacter = 64;

// The last code point boundary at or before `offset`.
std::size_t codePointStart(std::string_view text, std::size_t offset) {
  while (offset > 0 && offset < text.size() && U8_IS_TRAIL(static_cast<uint8_t>(text[offset]))) --offset;
  return offset;
}

// The end of the code point that starts at `offset`.
std::size_t codePointEnd(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  ++offset;
  while (offset < text.size() && U8_IS_TRAIL(static_cast<uint8_t>(text[offset]))) ++offset;
  return offset;
}

}  // namespace

icu::UnicodeString utf16(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
  std::string bytes;
  text.toUTF8String(bytes);
  return bytes;
}

bool isValidUtf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(data, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string_view leadingCharacters(std::string_view text, std::size_t count) {
  if (text.size() <= count) return text;
  // Only this much is read, so the work and what is kept stay bounded whatever the text holds.
  const std::size_t wanted = count < text.size() / kBytesPerCharacter ? count * kBytesPerCharacter : text.size();
  const auto window = codePointStart(text, std::min<std::size_t>(wanted, INT32_MAX));
  UErrorCode status = U_ZERO_ERROR;
  UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(window), &status);
  UBreakIterator* characters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(characters, utf8, &status);
  std::size_t end = 0;
  for (std::size_t taken = 0; U_SUCCESS(status) && taken < count; ++taken) {
    const int32_t next = ubrk_next(characters);
    if (next == UBRK_DONE) break;
    end = static_cast<std::size_t>(next);
  }
  // Where the window ends inside the text, its end may split a character: step back to the one before.
  if (U_SUCCESS(status) && end == window && window < text.size()) {
    const int32_t previous = ubrk_preceding(characters, static_cast<int32_t>(window));
    if (previous != UBRK_DONE && previous > 0) end = static_cast<std::size_t>(previous);
  }
  ubrk_close(characters);
  utext_close(utf8);
  // Without a break iterator, whole code points: as many bytes hold at most as many characters.
  return text.substr(0, U_SUCCESS(status) ? end : codePointStart(text, count));
}

std::string_view leadingBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  const auto cut = codePointStart(text, maxBytes);
  // Whether a character ends at the cut depends on what comes before it and on the one code point after
  // it, so the iterator reads no further than that.
  const auto seen = std::min<std::size_t>(codePointEnd(text, cut), INT32_MAX);
  UErrorCode status = U_ZERO_ERROR;
  UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(seen), &status);
  UBreakIterator* characters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(characters, utf8, &status);
  std::size_t end = cut;
  if (U_SUCCESS(status) && !ubrk_isBoundary(characters, static_cast<int32_t>(cut))) {
    const int32_t previous = ubrk_preceding(characters, static_cast<int32_t>(cut));
    if (previous != UBRK_DONE && previous > 0) end = static_cast<std::size_t>(previous);
  }
  ubrk_close(characters);
  utext_close(utf8);
  return text.substr(0, end);
}

ThinnedText withoutExcessMarks(std::string_view text, std::size_t maxRun) {
  ThinnedText thinned;
  thinned.text.reserve(text.size());
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
  std::size_t run = 0;
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(data, i, length, c);
    run = c >= 0 && u_getCombiningClass(c) != 0 ? run + 1 : 0;
    if (run > maxRun) {
      ++thinned.dropped;
    } else {
      thinned.text.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return thinned;
}

bool isWhiteSpaceOrLineBreak(UChar32 c) {
  if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
  const auto type = u_charType(c);
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace unicode_text

}  // namespace gamehost
