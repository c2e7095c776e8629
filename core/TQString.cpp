#include "core/TQString.h"

#include <openssl/md5.h>

#include <cstdio>

std::string TQString::md5Encode(std::string_view text) {
  const auto end = text.find('\0');
  const std::string_view hashed = end == std::string_view::npos ? text : text.substr(0, end);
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
