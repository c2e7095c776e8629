#include "platform/sdk/URLImageCache.h"

#include <glib.h>

#include <system_error>

#include "platform/foundation/FileContents.h"
#include "platform/foundation/Sandbox.h"

namespace platform {

URLImageCache::URLImageCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<URLImageCache> URLImageCache::inCaches() {
  return std::make_shared<URLImageCache>(Sandbox::cachesDirectory() / "URLImageView");
}

std::filesystem::path URLImageCache::fileFor(const URL& url) const {
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, url.absoluteString().c_str(), -1);
  std::filesystem::path file = folder_ / digest;
  g_free(digest);
  return file;
}

std::optional<std::string> URLImageCache::read(const URL& url, std::size_t maxBytes) const {
  const auto file = fileFor(url);
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  if (size > maxBytes) {
    remove(url);
    return std::nullopt;
  }
  auto bytes = FileContents::read(file);
  if (!bytes || bytes.value().size() > maxBytes) return std::nullopt;
  return std::move(bytes).value();
}

bool URLImageCache::write(const URL& url, const std::string& bytes) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  return !error && FileContents::writeAtomically(fileFor(url), bytes).ok();
}

void URLImageCache::remove(const URL& url) const {
  std::error_code ignored;
  std::filesystem::remove(fileFor(url), ignored);
}

}  // namespace platform
