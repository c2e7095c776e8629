#include "platform/zip/ZipArchive.h"

#include <locale.h>

#include <algorithm>
#include <ranges>
#include <string_view>
#include <system_error>

#include "platform/zip/Libarchive.h"

namespace platform {
namespace {

constexpr size_t kReadBlock = 256 * 1024;

// libarchive turns names between an entry's charset and the current locale's, and in the "C" locale it
// loses every name flagged as UTF-8. For the life of this object the calling thread reads names in
// UTF-8; unflagged names keep their bytes either way.
class Utf8Names {
 public:
  Utf8Names() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
    if (utf8_) previous_ = uselocale(utf8_);
  }
  ~Utf8Names() {
    if (!utf8_) return;
    uselocale(previous_);
    freelocale(utf8_);
  }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = nullptr;
};

// The entry's path relative to the target folder, or none when it is absolute or climbs out of it.
// "\" counts as a separator: archives made on other systems use it, and "..\" must not slip through.
std::optional<std::string> confinedPath(std::string name) {
  std::ranges::replace(name, '\\', '/');
  if (name.empty() || name.front() == '/') return std::nullopt;
  std::string relative;
  for (const auto part : std::views::split(name, '/')) {
    const std::string_view component(part.begin(), part.end());
    if (component.empty() || component == ".") continue;
    if (component == "..") return std::nullopt;
    if (!relative.empty()) relative += '/';
    relative += component;
  }
  return relative;
}

bool isFileOrFolder(archive_entry* entry) {
  const auto type = archive_entry_filetype(entry);
  return archive_entry_hardlink(entry) == nullptr && (type == AE_IFREG || type == AE_IFDIR);
}

}  // namespace

ZipArchive::~ZipArchive() { close(); }

bool ZipArchive::fail(std::string description) {
  error_ = Error{"platform.zip", 1, std::move(description)};
  return false;
}

archive* ZipArchive::openReader() {
  ArchiveReader reader(archive_read_new());
  // The seekable reader takes names and sizes from the central directory, so entries written with a
  // trailing data descriptor (streamed writers) read as well as any other.
  archive_read_support_format_zip_seekable(reader.get());
  if (!password_.empty()) archive_read_add_passphrase(reader.get(), password_.c_str());
  if (archive_read_open_filename(reader.get(), file_->c_str(), kReadBlock) != ARCHIVE_OK) {
    static_cast<void>(fail(file_->string() + ": " + archiveErrorText(reader.get(), "cannot open")));
    return nullptr;
  }
  return reader.release();
}

bool ZipArchive::checkPassword() {
  const Utf8Names names;
  const ArchiveReader reader(openReader());
  if (!reader) return false;
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) return true;
    if (status < ARCHIVE_WARN) return fail(archiveErrorText(reader.get(), "unreadable entry"));
    if (!archive_entry_is_data_encrypted(entry)) continue;
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
    if (read == ARCHIVE_OK || read == ARCHIVE_EOF) return true;
    return fail(archiveErrorText(reader.get(), "cannot decrypt"));
  }
}

bool ZipArchive::open(const std::filesystem::path& file, const std::string& password) {
  close();
  error_.reset();
  file_ = file;
  password_ = password;
  if (checkPassword()) return true;
  file_.reset();
  password_.clear();
  return false;
}

bool ZipArchive::close() {
  const bool wasOpen = file_.has_value();
  file_.reset();
  password_.clear();
  return wasOpen;
}

bool ZipArchive::extractAll(const std::filesystem::path& folder) {
  error_.reset();
  if (!file_) return fail("no archive is open");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Links above the target folder are the caller's; resolving them lets the disk writer refuse every
  // link below it.
  const auto root = std::filesystem::canonical(folder, error);
  if (error) return fail(folder.string() + ": " + error.message());

  const Utf8Names names;
  const ArchiveReader reader(openReader());
  if (!reader) return false;
  const ArchiveWriter disk(archive_write_disk_new());
  // Our own check refuses absolute entry paths; libarchive's NOABSOLUTEPATHS cannot be used because
  // every path handed to the disk writer is the absolute one under `root`.
  archive_write_disk_set_options(disk.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) return true;
    if (status < ARCHIVE_WARN) return fail(archiveErrorText(reader.get(), "unreadable entry"));
    if (!extractEntry(reader.get(), disk.get(), entry, root)) return false;
  }
}

bool ZipArchive::extractEntry(archive* reader, archive* disk, archive_entry* entry, const std::filesystem::path& root) {
  const char* name = archive_entry_pathname(entry);
  const std::string shown = name ? name : "(unnamed)";
  const auto relative = confinedPath(shown);
  if (!name || !relative) return fail("refused entry outside the folder: " + shown);
  if (!isFileOrFolder(entry)) return fail("refused link or special entry: " + shown);
  const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
  if (relative->empty()) return isFolder || fail("refused entry without a name: " + shown);

  const auto target = root / *relative;
  archive_entry_set_pathname(entry, target.c_str());
  archive_entry_set_perm(entry, isFolder ? 0755 : 0644);
  if (archive_write_header(disk, entry) < ARCHIVE_WARN)
    return fail(shown + ": " + archiveErrorText(disk, "cannot create"));
  if (!isFolder && !copyData(reader, disk)) {
    archive_write_finish_entry(disk);
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    return fail(shown + ": " + error_->description);
  }
  if (archive_write_finish_entry(disk) < ARCHIVE_WARN)
    return fail(shown + ": " + archiveErrorText(disk, "cannot finish"));
  return true;
}

bool ZipArchive::copyData(archive* reader, archive* disk) {
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    const int status = archive_read_data_block(reader, &block, &size, &offset);
    if (status == ARCHIVE_EOF) return true;
    if (status != ARCHIVE_OK) return fail(archiveErrorText(reader, "cannot read"));
    if (archive_write_data_block(disk, block, size, offset) != ARCHIVE_OK)
      return fail(archiveErrorText(disk, "cannot write"));
  }
}

}  // namespace platform
