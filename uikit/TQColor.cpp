#include "uikit/TQColor.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/foundation/SystemException.h"

namespace gamehost {

namespace {

constexpr int32_t kColorTextLength = 6;

// The white space a text scanner skips by default: general category Z*, U+0009 to U+000D and U+0085.
bool isSkippedWhiteSpace(char16_t unit) {
  if ((unit >= 0x09 && unit <= 0x0D) || unit == 0x85) return true;
  const auto type = u_charType(unit);
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::optional<uint32_t> hexDigitValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return std::nullopt;
}

// Reads one pair on its own, so a bad pair never shifts the others: leading white space is skipped, then
// digits are read up to the first non-digit ("F " reads 15). A pair with no digit where the reading
// starts ("#F", "GG") yields no value; it reads as 0.
uint32_t pairValue(const icu::UnicodeString& pair) {
  int32_t at = 0;
  while (at < pair.length() && isSkippedWhiteSpace(pair.charAt(at))) ++at;
  uint32_t value = 0;
  for (; at < pair.length(); ++at) {
    const auto digit = hexDigitValue(pair.charAt(at));
    if (!digit) break;
    value = value * 16 + *digit;
  }
  return value;
}

// Divided in single precision and then widened, so every byte survives colorHex's multiply-and-truncate.
double component(uint32_t value) { return static_cast<double>(static_cast<float>(value) / 255.0f); }

// Held to 0...1 first (not a number counts as 0), so that each channel stays two digits wide and the
// truncation never meets a value an integer cannot hold.
int32_t byteOf(double component) {
  const double held = std::isfinite(component) ? std::clamp(component, 0.0, 1.0) : 0.0;
  return static_cast<int32_t>(held * 255.0);
}

}  // namespace

platform::Color TQColor::colorWithHex(std::optional<std::string> hex) {
  if (!isColorTextLength(hex)) throw platform::SystemException("Error Color", "");
  const auto text = icu::UnicodeString::fromUTF8(*hex);
  const auto pair = [&text](int32_t offset) { return component(pairValue(text.tempSubString(offset, 2))); };
  return platform::Color::rgba(pair(0), pair(2), pair(4));
}

bool TQColor::isColorTextLength(const std::optional<std::string>& hex) {
  return hex && icu::UnicodeString::fromUTF8(*hex).length() == kColorTextLength;
}

std::string TQColor::colorHex(const platform::Color& color) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%02x%02x%02x", static_cast<unsigned>(byteOf(color.red)),
                static_cast<unsigned>(byteOf(color.green)), static_cast<unsigned>(byteOf(color.blue)));
  return digits;
}

}  // namespace gamehost
