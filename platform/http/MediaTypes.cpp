/*
 * Loads a table of extensions to media types from a text file and answers the type of a path by
 * its file name's last extension.
 */
#include "MediaTypes.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Log.h"

namespace platform {

MediaTypes MediaTypes::read(const std::filesystem::path& file) {
  MediaTypes table;
  std::ifstream input(file);
  if (!input) {
    log("Cannot read the media types in " + file.string() + "; files are answered without a type");
    return table;
  }
  std::string line;
  while (std::getline(input, line)) {
    // The comment is cut before splitting; a line holding only a type adds nothing.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string type;
    std::string extension;
    if (!(words >> type)) continue;
    while (words >> extension) table.types_.emplace(extension, type);
  }
  return table;
}

const MediaTypes& MediaTypes::system() {
  // A function-local static, so the file is read once even with concurrent first calls.
  static const MediaTypes table = read("/etc/mime.types");
  return table;
}

std::optional<std::string> MediaTypes::typeOf(std::string_view path) const {
  // With no slash, rfind gives npos and npos + 1 is 0, so the whole path is the name; "a.tar.gz"
  // looks up "gz", and "file." looks up an empty extension.
  std::string_view name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto found = types_.find(std::string(name.substr(dot + 1)));
  if (found == types_.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform
