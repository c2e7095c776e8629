#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The server's mapping of a request target to a file under a document root, directories not allowed.
// Lexical: the target's URL path is decoded, appended to the root and normalised, and anything that
// does not stay under the root has no path; only the index-file step looks at the file system.
class HttpPathMapping {
 public:
  // The file path for the target: the normalised path, or for a folder its first index file
  // ("index.html", then "index.htm") that exists and is not a folder; none otherwise. A path that
  // names no file is still answered (the caller decides on 404).
  [[nodiscard]] static std::optional<std::string> filePath(std::string_view documentRoot, std::string_view target);

  // The target read as a URL reference: its own path, query and fragment dropped, percent escapes
  // decoded, every other visible ASCII byte taken as it stands. None when the target holds a control
  // byte, a blank or a byte beyond ASCII, has a broken escape or decodes to a NUL byte.
  [[nodiscard]] static std::optional<std::string> decodedPath(std::string_view target);

  // Root and path joined and normalised (empty and "." components removed, ".." removing the one before
  // it); a path of exactly "/" gives the root followed by "/". None when the result is not under the root.
  [[nodiscard]] static std::optional<std::string> underRoot(std::string_view documentRoot, std::string_view path);
};

}  // namespace platform
