#pragma once
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testing_support {

// One entry of a hand-made zip archive, hostile ones included.
struct ZipEntry {
  std::string name;
  mode_t type = AE_IFREG;
  std::string bytes;  // a link's target for links
};

// Sets the Unix mode that the central directory gives entry `index`: libarchive's writer refuses to
// write devices and pipes, which a hostile archive may still claim.
inline void patchZipEntryMode(const std::filesystem::path& file, size_t index, mode_t mode) {
  auto bytes = readFile(file);
  size_t header = bytes.find("PK\x01\x02");
  for (size_t i = 0; i < index; ++i) header = bytes.find("PK\x01\x02", header + 4);
  ASSERT_NE(header, std::string::npos);
  bytes[header + 40] = static_cast<char>((mode | 0644) & 0xff);
  bytes[header + 41] = static_cast<char>((mode | 0644) >> 8);
  writeFile(file, bytes);
}

inline bool zipWriterCanMake(mode_t type) { return type == AE_IFREG || type == AE_IFDIR || type == AE_IFLNK; }

// Writes the entries exactly as given, names included, with libarchive's zip writer and the
// traditional encryption.
inline void writeZipEntries(const std::filesystem::path& file, const std::vector<ZipEntry>& entries,
                            const std::string& password) {
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  archive_write_set_options(writer, "zip:encryption=zipcrypt");
  archive_write_set_passphrase(writer, password.c_str());
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(archive_write_open_filename(writer, file.c_str()), ARCHIVE_OK);
  for (const auto& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_filetype(entry, zipWriterCanMake(item.type) ? item.type : AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    if (item.type == AE_IFLNK) archive_entry_set_symlink(entry, item.bytes.c_str());
    archive_entry_set_size(entry, item.type == AE_IFREG ? static_cast<la_int64_t>(item.bytes.size()) : 0);
    ASSERT_GE(archive_write_header(writer, entry), ARCHIVE_WARN) << item.name << archive_error_string(writer);
    if (item.type == AE_IFREG) archive_write_data(writer, item.bytes.data(), item.bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!zipWriterCanMake(entries[i].type)) patchZipEntryMode(file, i, entries[i].type);
  }
}

}  // namespace testing_support
