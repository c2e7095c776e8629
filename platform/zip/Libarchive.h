#pragma once
// What the zip layer's sources share about libarchive handles.
#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct ArchiveReaderFree {
  void operator()(archive* reader) const { archive_read_free(reader); }
};
struct ArchiveWriterFree {
  void operator()(archive* writer) const { archive_write_free(writer); }
};
struct ArchiveEntryFree {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveReaderFree>;
using ArchiveWriter = std::unique_ptr<archive, ArchiveWriterFree>;
using ArchiveEntry = std::unique_ptr<archive_entry, ArchiveEntryFree>;

// libarchive's description of its last error on `handle`, or `fallback` when it has none.
inline std::string archiveErrorText(archive* handle, std::string_view fallback) {
  const char* text = archive_error_string(handle);
  return text ? text : std::string(fallback);
}

}  // namespace platform
