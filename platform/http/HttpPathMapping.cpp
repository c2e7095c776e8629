/*
 * Maps a request target to a file path mostly by string work: the target is checked, cut to its
 * path and percent-decoded, then joined to the root and normalised. Only the final folder check
 * and the index lookup call stat. Each step returns none to reject, and filePath stops at the
 * first none.
 */
#include "HttpPathMapping.h"

#include <sys/stat.h>

#include <vector>

namespace platform {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Any visible ASCII byte. Clients send some that RFC 3986 reserves or excludes unescaped in paths
// (WebKitGTK "[", "]" and "|", others "{", "}" or "^"); they name files as they stand.
bool isPathChar(char c) { return c > 0x20 && c < 0x7f; }

// The length of a leading "scheme:", or 0 when the reference has none.
std::size_t schemeLength(std::string_view reference) {
  if (reference.empty() || !isAlpha(reference.front())) return 0;
  for (std::size_t i = 1; i < reference.size(); ++i) {
    char c = reference[i];
    if (c == ':') return i + 1;
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  // No colon at all, so the reference is a plain path.
  return 0;
}

std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // An escape needs two more bytes, so "%4" at the end of the text, or a lone "%", is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    int high = hexValue(text[i + 1]);
    int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two hex digits form one byte: "%2F" gives '/', which normalized later treats as a separator
    // like any other.
    char byte = static_cast<char>(high * 16 + low);
    // A decoded NUL would cut the path short once it is passed to stat as a C string.
    if (byte == '\0') return std::nullopt;
    decoded.push_back(byte);
    i += 2;
  }
  return decoded;
}

std::string normalized(std::string_view path) {
  std::vector<std::string_view> components;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view component = path.substr(0, slash);
    if (component == "..") {
      // A ".." at the top has nothing to remove and is dropped, so "/../etc" normalises to "/etc".
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  std::string result;
  for (auto component : components) result.append("/").append(component);
  // With no components left, as for "" or "/a/..", the result is "/".
  return result.empty() ? "/" : result;
}

std::string withSlash(std::string text) {
  if (!text.ends_with('/')) text.push_back('/');
  return text;
}

bool isDirectory(const std::string& path) {
  struct stat attributes {};
  return ::stat(path.c_str(), &attributes) == 0 && S_ISDIR(attributes.st_mode);
}

bool isFile(const std::string& path) {
  struct stat attributes {};
  return ::stat(path.c_str(), &attributes) == 0 && !S_ISDIR(attributes.st_mode);
}

}  // namespace

std::optional<std::string> HttpPathMapping::filePath(std::string_view documentRoot, std::string_view target) {
  auto path = decodedPath(target);
  if (!path) return std::nullopt;
  auto result = underRoot(documentRoot, *path);
  if (!result) return std::nullopt;
  // Anything that is not a folder, including a path that does not exist, is returned for the
  // caller to open or to answer with 404.
  if (!isDirectory(*result)) return result;
  for (const char* index : {"index.html", "index.htm"}) {
    std::string candidate = withSlash(*result) + index;
    if (isFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> HttpPathMapping::decodedPath(std::string_view target) {
  for (char c : target) {
    if (!isPathChar(c)) return std::nullopt;
  }
  // The path is cut at '#' before '?', so a '?' that appears only in the fragment does not shorten
  // the path.
  target = target.substr(0, target.find('#'));
  target = target.substr(0, target.find('?'));
  target.remove_prefix(schemeLength(target));
  // An authority, as in "//host/a", is skipped up to the next slash; with no slash the path is
  // left empty.
  if (target.starts_with("//")) {
    auto pathStart = target.find('/', 2);
    target = pathStart == std::string_view::npos ? std::string_view() : target.substr(pathStart);
  }
  return percentDecoded(target);
}

std::optional<std::string> HttpPathMapping::underRoot(std::string_view documentRoot, std::string_view path) {
  std::string root = normalized(documentRoot);
  // The path's own ".." components are resolved after joining, so they can climb into the root's
  // part: "/srv" with "/../etc" gives "/etc", which the prefix test then refuses.
  std::string result = normalized(std::string(documentRoot) + "/" + std::string(path));
  // Joining drops a trailing slash, so the bare root "/srv" would fail the test against "/srv/"; a
  // path of exactly "/" gets the slash back and passes.
  if (path == "/") result = withSlash(result);
  // Comparing with the root plus a slash keeps a sibling such as "/srv2" from passing as being
  // under "/srv".
  if (!result.starts_with(withSlash(root))) return std::nullopt;
  return result;
}

}  // namespace platform
