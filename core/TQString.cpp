#include "core/TQString.h"

#include <openssl/md5.h>
#include <unicode/utf16.h>

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/LocalDate.h"
#include "core/UnicodeText.h"
#include "platform/foundation/Clock.h"

namespace gamehost {

using unicode_text::utf16;
using unicode_text::utf8;

namespace {

// The parser keeps its own stack, but copying, comparing and printing a value recurse once per level,
// so deeper texts could overflow the stack of whoever uses the value.
constexpr size_t kMaxJsonNesting = 512;

// Builds the value as the library's own builder does, in one pass, and stops the parse at the first
// container that would be nested too deep. (The library's callback parser, which could refuse it too,
// scans every sibling of each object it closes for discarded values: n objects in one array cost n².)
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(nlohmann::json& root) : root_(root) {}

  bool null() { return add(nullptr); }
  bool boolean(bool value) { return add(value); }
  bool number_integer(nlohmann::json::number_integer_t value) { return add(value); }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) { return add(value); }
  bool number_float(nlohmann::json::number_float_t value, const nlohmann::json::string_t&) { return add(value); }
  bool string(nlohmann::json::string_t& value) { return add(std::move(value)); }
  bool binary(nlohmann::json::binary_t& value) { return add(std::move(value)); }
  bool start_object(std::size_t) { return open(nlohmann::json::value_t::object); }
  bool key(nlohmann::json::string_t& key) {
    // A repeated key's last value wins, as in the library's own parse.
    member_ = &(*open_.back())[std::move(key)];
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(nlohmann::json::value_t::array); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

 private:
  // Where the value went: the root, the end of the open array, or the member its key made.
  template <typename Value>
  nlohmann::json* place(Value&& value) {
    if (open_.empty()) {
      root_ = nlohmann::json(std::forward<Value>(value));
      return &root_;
    }
    if (open_.back()->is_array()) {
      open_.back()->emplace_back(std::forward<Value>(value));
      return &open_.back()->back();
    }
    *member_ = nlohmann::json(std::forward<Value>(value));
    return member_;
  }
  template <typename Value>
  bool add(Value&& value) {
    place(std::forward<Value>(value));
    return true;
  }
  // The depth counts the containers around the one that opens. An open container stays where it is:
  // nothing is added to its parent until it closes.
  bool open(nlohmann::json::value_t type) {
    if (open_.size() >= kMaxJsonNesting) return false;
    open_.push_back(place(type));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  nlohmann::json& root_;
  std::vector<nlohmann::json*> open_;
  nlohmann::json* member_ = nullptr;
};

std::string_view upToFirstNul(std::string_view text) {
  const auto end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Percent-decoding as UTF-8: each "%" with two hexadecimal digits is one byte, the other characters
// their own UTF-8 bytes, and the whole must be valid UTF-8. None on any fault.
std::optional<std::string> removePercentEncoding(const icu::UnicodeString& text) {
  std::string bytes;
  for (int32_t i = 0; i < text.length();) {
    if (text[i] == u'%') {
      const int high = i + 2 < text.length() ? hexDigit(text[i + 1]) : -1;
      const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
      if (low < 0) return std::nullopt;
      bytes.push_back(static_cast<char>(high * 16 + low));
      i += 3;
      continue;
    }
    const UChar32 c = text.char32At(i);
    if (U_IS_SURROGATE(c)) return std::nullopt;
    bytes += utf8(icu::UnicodeString(c));
    i += U16_LENGTH(c);
  }
  if (!unicode_text::isValidUtf8(bytes)) return std::nullopt;
  return bytes;
}

// The pieces of the text between separators; every piece but the last keeps its separator.
std::vector<icu::UnicodeString> splitKeepingSeparator(const icu::UnicodeString& text, char16_t separator) {
  std::vector<icu::UnicodeString> pieces;
  int32_t start = 0;
  for (int32_t found; (found = text.indexOf(separator, start)) >= 0; start = found + 1) {
    pieces.push_back(text.tempSubStringBetween(start, found + 1));
  }
  pieces.push_back(text.tempSubString(start));
  return pieces;
}

// Code unit for code unit, so that a hard cut through a surrogate pair is still found where it was cut.
void addRange(const icu::UnicodeString& text, std::vector<platform::Range>& ranges, const icu::UnicodeString& chunk) {
  if (chunk.isEmpty()) return;
  const std::u16string_view haystack(text.getBuffer(), static_cast<size_t>(text.length()));
  const std::u16string_view needle(chunk.getBuffer(), static_cast<size_t>(chunk.length()));
  const auto found = haystack.find(needle);
  if (found != std::u16string_view::npos) ranges.push_back({found, needle.size()});
}

constexpr int32_t kChunkLimit = 299;
constexpr int32_t kHardCut = 300;

// Appends the piece to the chunk when together they stay within the limit, adding the chunk when the
// piece is the last; otherwise adds the chunk as it stands and answers false.
bool extendOrAdd(const icu::UnicodeString& text, std::vector<platform::Range>& ranges, icu::UnicodeString& chunk,
                 const icu::UnicodeString& piece, bool last) {
  if (chunk.length() + piece.length() <= kChunkLimit) {
    chunk += piece;
    if (last) addRange(text, ranges, chunk);
    return true;
  }
  addRange(text, ranges, chunk);
  return false;
}

// A line too long for one chunk, divided by sentences and then by hard cuts; nothing carries over.
void addLongLine(const icu::UnicodeString& text, std::vector<platform::Range>& ranges, const icu::UnicodeString& line) {
  const auto sentences = splitKeepingSeparator(line, u'\u3002');
  icu::UnicodeString buffer;
  for (size_t j = 0; j < sentences.size(); ++j) {
    const auto& sentence = sentences[j];
    const bool last = j + 1 == sentences.size();
    if (extendOrAdd(text, ranges, buffer, sentence, last)) continue;
    if (sentence.length() <= kChunkLimit) {
      if (last) {
        addRange(text, ranges, sentence);
      } else {
        buffer = sentence;
      }
      continue;
    }
    const int32_t pieces = sentence.length() / kHardCut;
    for (int32_t k = 0; k < pieces; ++k) addRange(text, ranges, sentence.tempSubString(k * kHardCut, kHardCut));
    const icu::UnicodeString rest = sentence.tempSubString(pieces * kHardCut);
    if (last) {
      addRange(text, ranges, rest);
    } else {
      buffer = rest;
    }
  }
}

}  // namespace

std::string TQString::md5Encode(std::string_view text) {
  const std::string_view hashed = upToFirstNul(text);
  unsigned char digest[MD5_DIGEST_LENGTH];
  // MD5() is deprecated in OpenSSL 3 in favour of EVP, but gives the same bytes in one call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  MD5(reinterpret_cast<const unsigned char*>(hashed.data()), hashed.size(), digest);
#pragma GCC diagnostic pop
  std::string hex(2 * MD5_DIGEST_LENGTH, '0');
  for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) std::snprintf(&hex[2 * i], 3, "%02X", digest[i]);
  return hex;
}

std::optional<nlohmann::json> TQString::objectValue(std::string_view text) {
  nlohmann::json value;
  DepthLimitedBuilder builder(value);
  // False for a parse error and for nesting too deep alike; either way nothing more is read.
  if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  if (!value.is_array() && !value.is_object()) return std::nullopt;
  return value;
}

std::string TQString::sqliteStr(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted;
}

std::string TQString::URLString(std::string_view text) {
  if (!unicode_text::isValidUtf8(text)) return std::string(text);
  constexpr std::string_view kEncoded = " #%&/:;=@";
  std::string encoded;
  for (const char c : upToFirstNul(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || kEncoded.find(c) != std::string_view::npos) {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::optional<std::string> TQString::aliasDecode(std::string_view text) {
  icu::UnicodeString candidate = utf16(text);
  if (candidate.length() < 4) return std::nullopt;
  candidate.findAndReplace(u"_", u"%");
  candidate.truncate(candidate.length() - 4);
  while (candidate.length() >= 11) {
    if (auto decoded = removePercentEncoding(candidate)) return decoded;
    const int32_t lastPercent = candidate.lastIndexOf(u'%');
    if (lastPercent < 0) return std::nullopt;
    candidate.truncate(lastPercent);
  }
  return std::nullopt;
}

std::string TQString::dateFormat(std::string_view text) {
  return std::string(text) + local_date::format(platform::Clock::current().secondsSince1970(), "yyyyMMdd");
}

void TQString::addStringRangeToArray(std::string_view text, std::vector<platform::Range>& array,
                                     std::string_view chunk) {
  addRange(utf16(text), array, utf16(chunk));
}

std::vector<platform::Range> TQString::intelligentWordRangeWithBeginLocation(std::string_view text,
                                                                             uint64_t beginLocation) {
  std::vector<platform::Range> ranges;
  const icu::UnicodeString whole = utf16(text);
  if (beginLocation > static_cast<uint64_t>(whole.length())) return ranges;
  const auto lines = splitKeepingSeparator(whole.tempSubString(static_cast<int32_t>(beginLocation)), u'\n');
  icu::UnicodeString chunk;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    const bool last = i + 1 == lines.size();
    if (extendOrAdd(whole, ranges, chunk, line, last)) continue;
    if (line.length() <= kChunkLimit) {
      chunk = line;
      if (last) addRange(whole, ranges, chunk);
    } else {
      addLongLine(whole, ranges, line);
      chunk.remove();
    }
  }
  return ranges;
}

std::string TQString::stringWithTrim(std::string_view text) {
  const icu::UnicodeString whole = utf16(text);
  int32_t start = 0;
  int32_t end = whole.length();
  while (start < end && unicode_text::isWhiteSpaceOrLineBreak(whole.char32At(start)))
    start = whole.moveIndex32(start, 1);
  while (end > start && unicode_text::isWhiteSpaceOrLineBreak(whole.char32At(end - 1)))
    end = whole.moveIndex32(end, -1);
  return utf8(whole.tempSubStringBetween(start, end));
}

}  // namespace gamehost
