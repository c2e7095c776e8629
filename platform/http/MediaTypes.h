#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// File-name extensions to media types, read from a table in the format of Debian's /etc/mime.types: a
// media type, then the extensions that have it, blank-separated, one type a line; "#" starts a
// comment. Where two types claim an extension, the first one holds.
class MediaTypes {
 public:
  // The table in the file; empty when the file cannot be read, which is logged.
  [[nodiscard]] static MediaTypes read(const std::filesystem::path& file);
  // The system's table, /etc/mime.types (package media-types), read once, at first use.
  [[nodiscard]] static const MediaTypes& system();

  // The type of the extension of the path's file name (the text after its last "."), compared exactly
  // as the table spells it; none when there is no extension or the table does not know it.
  [[nodiscard]] std::optional<std::string> typeOf(std::string_view path) const;

 private:
  std::unordered_map<std::string, std::string> types_;
};

}  // namespace platform
