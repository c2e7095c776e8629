/*
 * Checks TQString::md5Encode against fixed digests, written as 32 uppercase hex digits, over the
 * text's UTF-8 bytes. The last case expects the digest of "abc", so the bytes from an embedded
 * zero byte onward are left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TQString.h"

namespace gamehost {

struct DigestCase {
  const char* label;
  std::string text;
  const char* digest;
};

TEST(TQStringMd5Encode, KnownVectors) {
  const DigestCase cases[] = {
      {"empty", "", "D41D8CD98F00B204E9800998ECF8427E"},
      {"rfc1321 abc", "abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"rfc1321 alphabet", "abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"utf-8 bytes of U+00E9", "\xC3\xA9", "66DDCD97CFDEABB2F6FB8A999B4BC76F"},
      {"stops at U+0000", std::string("abc\0def", 7), "900150983CD24FB0D6963F7D28E17F72"},
  };
  for (const auto& c : cases) EXPECT_EQ(TQString::md5Encode(c.text), c.digest) << c.label;
}

}  // namespace gamehost
