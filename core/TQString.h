#pragma once
#include <string>
#include <string_view>

// Operations the system adds to texts. Texts are UTF-8 at this edge.
class TQString {
 public:
  // MD5 of the UTF-8 bytes up to the first NUL, as 32 uppercase hexadecimal digits. The archive password
  // and the request signature both depend on these exact digits.
  static std::string md5Encode(std::string_view text);
};
