/*
 * Writes a zip archive through one libarchive write handle that `writer_` owns; it is null while
 * no archive is being written. `create` sets the handle up (UTF-8 names, zipcrypt encryption for a
 * non-empty password, deflate) and opens the file. `addFolder` and `addFile` both go through
 * `addEntry`, which takes the entry's mtime from its source and, for a file, its size, then
 * streams the bytes. `close` writes the archive out and frees the handle. Each failure records its
 * reason in `error_` through `fail`; only `create` clears it.
 */
#include "platform/zip/ZipWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/foundation/FileDescriptor.h"
#include "platform/zip/Libarchive.h"

namespace platform {
namespace {

// Each file entry gets one buffer of this size, and it is refilled on every read().
constexpr size_t kCopyBlock = 256 * 1024;

}  // namespace

ZipWriter::~ZipWriter() {
  if (writer_) archive_write_free(writer_);
}

bool ZipWriter::fail(std::string description) {
  error_ = Error{"platform.zip", 1, std::move(description)};
  return false;
}

bool ZipWriter::create(const std::filesystem::path& file, const std::string& password) {
  // An archive still being written is freed here without `close`, and the new handle starts over.
  if (writer_) archive_write_free(writer_);
  error_.reset();
  writer_ = archive_write_new();
  archive_write_set_format_zip(writer_);
  // The && chain stops at the first step that fails, so the file is opened only once every option
  // has been accepted.
  const bool configured =
      archive_write_set_options(writer_, "zip:hdrcharset=UTF-8") == ARCHIVE_OK &&
      (password.empty() || (archive_write_set_options(writer_, "zip:encryption=zipcrypt") == ARCHIVE_OK &&
                            archive_write_set_passphrase(writer_, password.c_str()) == ARCHIVE_OK)) &&
      archive_write_zip_set_compression_deflate(writer_) == ARCHIVE_OK &&
      archive_write_open_filename(writer_, file.c_str()) == ARCHIVE_OK;
  if (configured) return true;
  // The error text lives in the handle, so it is copied before the handle is freed.
  const std::string reason = archiveErrorText(writer_, "cannot create");
  archive_write_free(writer_);
  writer_ = nullptr;
  return fail(file.string() + ": " + reason);
}

bool ZipWriter::addFolder(const std::string& name, const std::filesystem::path& source) {
  // "data" becomes "data/", and "data/" is kept as it is.
  return addEntry(name.ends_with('/') ? name : name + "/", source, true);
}

bool ZipWriter::addFile(const std::string& name, const std::filesystem::path& source) {
  return addEntry(name, source, false);
}

bool ZipWriter::addEntry(const std::string& name, const std::filesystem::path& source, bool isFolder) {
  if (!writer_) return fail("no archive is being written");
  // A folder opens no descriptor (-1) and is stat'ed by path; a file is fstat'ed on the descriptor
  // it is then read from, so its size and mtime describe that same file.
  const FileDescriptor input(isFolder ? -1 : ::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  const bool readable =
      isFolder ? ::stat(source.c_str(), &status) == 0 : input.get() >= 0 && ::fstat(input.get(), &status) == 0;
  if (!readable) return fail(source.string() + ": cannot read");

  const ArchiveEntry entry(archive_entry_new());
  archive_entry_set_pathname_utf8(entry.get(), name.c_str());
  archive_entry_set_filetype(entry.get(), isFolder ? AE_IFDIR : AE_IFREG);
  archive_entry_set_perm(entry.get(), isFolder ? 0755 : 0644);
  archive_entry_set_mtime(entry.get(), status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
  if (!isFolder) archive_entry_set_size(entry.get(), status.st_size);
  // A warning counts as written; only worse statuses fail.
  if (archive_write_header(writer_, entry.get()) < ARCHIVE_WARN)
    return fail(name + ": " + archiveErrorText(writer_, "cannot write"));
  if (isFolder) return true;

  std::vector<char> buffer(kCopyBlock);
  for (;;) {
    const ssize_t count = ::read(input.get(), buffer.data(), buffer.size());
    if (count < 0) return fail(source.string() + ": read failed");
    if (count == 0) break;
    // archive_write_data answers the number of bytes it took, so anything short of `count` is a
    // failure.
    if (archive_write_data(writer_, buffer.data(), static_cast<size_t>(count)) != count) {
      return fail(name + ": " + archiveErrorText(writer_, "cannot write"));
    }
  }
  return archive_write_finish_entry(writer_) >= ARCHIVE_WARN ||
         fail(name + ": " + archiveErrorText(writer_, "cannot write"));
}

bool ZipWriter::close() {
  if (!writer_) return fail("no archive is being written");
  // The handle is freed whether or not close succeeds, so `writer_` is null afterwards and a
  // failed close cannot be retried.
  const bool closed = archive_write_close(writer_) == ARCHIVE_OK;
  const std::string reason = archiveErrorText(writer_, "cannot close");
  archive_write_free(writer_);
  writer_ = nullptr;
  return closed || fail(reason);
}

}  // namespace platform
