/*
 * Derives the game archive's password by joining the executable name, a word and the text of the
 * bundle's ad.bin, then passing the result to `TQString::md5Encode`. A missing name or ad text is
 * replaced by `kMissingText`.
 */
#include "shell/GameArchive.h"

#include <glib.h>

#include <fstream>
#include <iterator>

#include "core/TQString.h"
#include "platform/foundation/Bundle.h"

namespace {

// UTF-8 with U+0000 allowed, as the platform's text reader accepts it (GLib's check stops at NUL).
bool isUtf8(std::string_view bytes) {
  // g_utf8_validate stops at an embedded NUL, so each NUL is skipped and validation resumes after
  // it. For "a\0b", "a" is checked, the NUL is skipped, then "b" is checked.
  while (!bytes.empty()) {
    const char* end = nullptr;
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), &end)) return true;
    if (*end != '\0') return false;
    bytes.remove_prefix(static_cast<size_t>(end - bytes.data()) + 1);
  }
  return true;
}

}  // namespace

std::string GameArchive::password(const std::optional<std::string>& executableName,
                                  const std::optional<std::string>& adText, std::string_view word) {
  std::string text = executableName.value_or(kMissingText);
  text += word;
  text += adText.value_or(kMissingText);
  return TQString::md5Encode(text);
}

std::string GameArchive::password(const platform::Bundle& bundle, std::string_view word) {
  return password(bundle.infoString("CFBundleExecutable"), adText(bundle), word);
}

std::optional<std::string> GameArchive::adText(const platform::Bundle& bundle) {
  const auto path = bundle.pathForResource("ad", "bin");
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unreadable or non-UTF-8 file counts as no ad text, so the password uses `kMissingText` in
  // its place.
  if (in.bad() || !isUtf8(bytes)) return std::nullopt;
  return bytes;
}
