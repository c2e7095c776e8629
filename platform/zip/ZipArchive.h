#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

struct archive;
struct archive_entry;

namespace platform {

// The zip layer that start-up unpacks the game archive with: open by path with a password, extract every
// entry into a folder, close. Entries encrypted with the traditional PKWARE encryption (Info-ZIP's
// `zip -P`) are decrypted with the password; stored and deflated entries are read alike.
//
// Extraction is confined to the target folder: an entry whose path is absolute or climbs out of the
// folder (".." components, with "\" read as a separator too) is refused, and only regular files and
// folders are made, never links, devices or other special files. A refused entry is a failing entry.
class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // False when the file is missing, is no zip archive, or the password does not decrypt its first
  // encrypted entry; checking the password here keeps a wrong one from making even a folder.
  [[nodiscard]] bool open(const std::filesystem::path& file, const std::string& password);
  // Extracts every entry in archive order into `folder`, making folders as the paths need and
  // overwriting what is there. Stops at the first entry that fails and answers false; that entry's
  // partly written file is removed.
  [[nodiscard]] bool extractAll(const std::filesystem::path& folder);
  // Answers false when nothing was open.
  bool close();

  // Why the last call answered false.
  [[nodiscard]] const std::optional<Error>& lastError() const { return error_; }

 private:
  [[nodiscard]] bool fail(std::string description);
  [[nodiscard]] bool checkPassword();
  [[nodiscard]] archive* openReader();
  [[nodiscard]] bool extractEntry(archive* reader, archive* disk, archive_entry* entry,
                                  const std::filesystem::path& root);
  [[nodiscard]] bool copyData(archive* reader, archive* disk);

  std::optional<std::filesystem::path> file_;
  std::string password_;
  std::optional<Error> error_;
};

}  // namespace platform
