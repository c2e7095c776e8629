#include "platform/sdk/URLImageCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/foundation/FileContents.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

// A regular file of the cache folder, as listed for eviction.
struct CachedFile {
  std::string name;
  timespec used;
  std::size_t size;
};

bool usedEarlier(const CachedFile& a, const CachedFile& b) {
  return std::tie(a.used.tv_sec, a.used.tv_nsec, a.name) < std::tie(b.used.tv_sec, b.used.tv_nsec, b.name);
}

constexpr std::size_t kDigestLength = 64;
// What FileContents::writeAtomically adds to the file's name for its side file: "." and mkostemp's six
// letters and digits.
constexpr std::size_t kSideFileSuffixLength = 7;

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isAlphanumeric(char c) { return g_ascii_isalnum(c); }

// Whether the cache named the file: a picture's digest, or the side file of a write of one. The folder
// may be a link to a folder of the user's, whose files are none of the cache's business.
bool isOwnName(std::string_view name) {
  if (name.size() != kDigestLength && name.size() != kDigestLength + kSideFileSuffixLength) return false;
  const auto digest = name.substr(0, kDigestLength);
  if (!std::all_of(digest.begin(), digest.end(), isLowerHex)) return false;
  const auto suffix = name.substr(kDigestLength);
  return suffix.empty() || (suffix.front() == '.' && std::all_of(suffix.begin() + 1, suffix.end(), isAlphanumeric));
}

// The regular files of the cache's own names in the folder, links and everything else left out. Side
// files of writes in progress count too: they are the newest, and one a crash left behind is evicted
// in its turn.
std::vector<CachedFile> listed(DIR* folder) {
  std::vector<CachedFile> files;
  while (const dirent* entry = ::readdir(folder)) {
    if (!isOwnName(entry->d_name)) continue;
    struct stat status {};
    // Gone since it was listed (another process evicting): nothing to count.
    if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode)) continue;
    files.push_back({entry->d_name, status.st_mtim, static_cast<std::size_t>(status.st_size)});
  }
  return files;
}

// Removes the least recently used files but `kept` until the folder holds no more than `limit` bytes.
// Another process may evict at the same time: a file it removed first counts as removed.
void evict(const std::filesystem::path& path, const std::string& kept, std::size_t limit) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  DIR* folder = ::fdopendir(descriptor);
  if (!folder) {
    ::close(descriptor);
    return;
  }
  auto files = listed(folder);
  std::size_t total = 0;
  for (const auto& file : files) total += file.size;
  std::sort(files.begin(), files.end(), usedEarlier);
  for (auto file = files.begin(); file != files.end() && total > limit; ++file) {
    if (file->name == kept) continue;
    if (::unlinkat(::dirfd(folder), file->name.c_str(), 0) == 0 || errno == ENOENT) total -= file->size;
  }
  ::closedir(folder);
}

}  // namespace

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
  auto bytes = FileContents::read(file, maxBytes);
  if (!bytes) return std::nullopt;
  if (!bytes.value()) {
    // A link, anything but a regular file, or more than the view ever stores, is no picture of ours:
    // removed, so that the fetch can store the picture again.
    std::error_code ignored;
    if (std::filesystem::symlink_status(file, ignored).type() != std::filesystem::file_type::not_found) remove(url);
    return std::nullopt;
  }
  // Eviction goes by the time of last use, kept in the modification time: access times are often not
  // kept. Not through a link, should one have been put there meanwhile.
  ::utimensat(AT_FDCWD, file.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  return std::move(*bytes.value());
}

bool URLImageCache::write(const URL& url, const std::string& bytes) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const auto file = fileFor(url);
  // The bytes go to a side file renamed over the file: a link there is replaced, never written through.
  if (error || !FileContents::writeAtomically(file, bytes).ok()) return false;
  evict(folder_, file.filename().string(), kMaxTotalBytes);
  return true;
}

void URLImageCache::remove(const URL& url) const {
  std::error_code ignored;
  std::filesystem::remove(fileFor(url), ignored);
}

}  // namespace platform
