#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Range.h"

namespace gamehost {

// Operations the system adds to texts. Texts are UTF-8 at this edge; lengths, locations and ranges
// count UTF-16 code units, as the platform's texts do.
class TQString {
 public:
  TQString() = delete;

  // MD5 of the UTF-8 bytes up to the first NUL, as 32 uppercase hexadecimal digits. The archive password
  // and the request signature both depend on these exact digits.
  [[nodiscard]] static std::string md5Encode(std::string_view text);

  // The text read as JSON whose top level is an array or an object; none for anything else.
  [[nodiscard]] static std::optional<nlohmann::json> objectValue(std::string_view text);

  // The text with every "'" doubled, for an SQL text literal.
  [[nodiscard]] static std::string sqliteStr(std::string_view text);
  // The UTF-8 bytes up to the first NUL with bytes of 0x80 and up and the nine characters
  // space # % & / : ; = @ written as "%XX"; everything else stays. Malformed UTF-8 comes back unchanged.
  [[nodiscard]] static std::string URLString(std::string_view text);
  // Decodes an alias: "_" stands for "%", and a four-character ending is dropped. An escape cut off at
  // the end is dropped too, one at a time, while at least 11 characters remain; otherwise none.
  [[nodiscard]] static std::optional<std::string> aliasDecode(std::string_view text);
  // The text followed by today's local date written "yyyyMMdd".
  [[nodiscard]] static std::string dateFormat(std::string_view text);
  // Divides the text from the begin location on into chunks under 300 characters (by lines, then by
  // "。" sentences, then by hard cuts of 300) and answers where each chunk first occurs in the whole
  // text. A begin location beyond the end gives no ranges.
  [[nodiscard]] static std::vector<platform::Range> intelligentWordRangeWithBeginLocation(std::string_view text,
                                                                                          uint64_t beginLocation);
  // Appends the range of the chunk's first occurrence in the text; an empty chunk appends nothing.
  static void addStringRangeToArray(std::string_view text, std::vector<platform::Range>& array, std::string_view chunk);
  // The text without white space and line breaks (Unicode's as well as ASCII's) at either end.
  [[nodiscard]] static std::string stringWithTrim(std::string_view text);
};

}  // namespace gamehost
