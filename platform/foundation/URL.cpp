/*
 * Checks address text once, when a URL is made: g_uri_split decides that it is a URI reference,
 * then a byte scan rejects what GLib lets through.
 */
#include "URL.h"

#include <glib.h>

namespace platform {

std::optional<URL> URL::fromString(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (!g_uri_split(text.c_str(), G_URI_FLAGS_ENCODED, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr)) {
    return std::nullopt;
  }
  // GLib accepts some characters that a URI never holds as they are, and malformed escapes.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
        c == '{' || c == '|' || c == '}') {
      return std::nullopt;
    }
    // A '%' needs two hex digits after it: in "ab%4" the '%' is at 2, and 2 + 2 reaches the size
    // 4, so the text fails.
    if (c == '%' && (i + 2 >= text.size() || !g_ascii_isxdigit(text[i + 1]) || !g_ascii_isxdigit(text[i + 2]))) {
      return std::nullopt;
    }
  }
  return URL(text);
}

std::string URL::scheme() const {
  const char* scheme = g_uri_peek_scheme(text_.c_str());
  // A relative reference has no scheme and gives the empty string.
  return scheme ? scheme : "";
}

}  // namespace platform
