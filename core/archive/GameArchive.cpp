#include "core/archive/GameArchive.h"

#include "core/TQString.h"
#include "core/UnicodeText.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/MissingText.h"

namespace gamehost {

namespace {

// The default ad configuration, a short JSON text; a bundle file, so a link at it is followed.
constexpr std::size_t kMaxAdTextBytes = 1024 * 1024;

}  // namespace

std::string GameArchive::password(const std::optional<std::string>& executableName,
                                  const std::optional<std::string>& adText, std::string_view word) {
  // A missing part reads as the platform writes a missing object.
  std::string text = executableName.value_or(platform::kMissingText);
  text += word;
  text += adText.value_or(platform::kMissingText);
  return TQString::md5Encode(text);
}

std::string GameArchive::password(const platform::Bundle& bundle, std::string_view word) {
  return password(bundle.infoString("CFBundleExecutable"), adText(bundle), word);
}

std::optional<std::string> GameArchive::adText(const platform::Bundle& bundle) {
  const auto path = bundle.pathForResource("ad", "bin");
  if (!path) return std::nullopt;
  auto bytes = platform::FileContents::read(*path, kMaxAdTextBytes, platform::FileContents::AtLink::Follow)
                   .valueOr(std::nullopt);
  if (!bytes || !unicode_text::isValidUtf8(*bytes)) return std::nullopt;
  return bytes;
}

}  // namespace gamehost
