#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/foundation/URLConnection.h"

namespace platform {

// The URL image view's pictures on disk, in a folder of their own: one file an address, named by the
// SHA-256 of the address, holding the picture's bytes as they came. The folder is kept within
// `kMaxTotalBytes`, the pictures used least recently going first; only files of the names the cache
// gives count and go, so a folder of the user's that the cache's folder links to keeps its own files. Every operation
// may run on any thread, several at once, and beside another process working in the same folder.
class URLImageCache {
 public:
  // Four pictures of the largest body the view fetches.
  static constexpr std::size_t kMaxTotalBytes = 32 * 1024 * 1024;

  explicit URLImageCache(std::filesystem::path folder);
  // The cache in the folder "URLImageView" of the sandbox's Library/Caches.
  [[nodiscard]] static std::shared_ptr<URLImageCache> inCaches();

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  [[nodiscard]] std::filesystem::path fileFor(const URL& url) const;
  // The stored bytes, marking the file used; none when nothing is stored for the address. What the
  // home's file reader refuses there (a link, anything but a regular file, or more than `maxBytes`,
  // which the view never stores) is not read but removed.
  [[nodiscard]] std::optional<std::string> read(const URL& url,
                                                std::size_t maxBytes = URLConnection::kDefaultMaxBodyBytes) const;
  // Atomically, so a reader never sees half a picture, replacing a link at the file rather than writing
  // through it; then evicts the least recently used other files while the folder holds more than
  // `kMaxTotalBytes`. Answers whether the bytes are in place.
  bool write(const URL& url, const std::string& bytes) const;
  void remove(const URL& url) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
