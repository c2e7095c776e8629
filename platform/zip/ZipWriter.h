#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

struct archive;

namespace platform {

// Writes a zip archive whose file entries are deflated and encrypted with the traditional PKWARE
// encryption, the kind Info-ZIP's `unzip -P` and ZipArchive read. Names are stored as UTF-8.
class ZipWriter {
 public:
  ZipWriter() = default;
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts the archive at `file`, replacing what is there. An empty password writes no encryption.
  [[nodiscard]] bool create(const std::filesystem::path& file, const std::string& password);
  // `name` is the entry's path inside the archive, "/"-separated; a folder's gets a trailing "/".
  [[nodiscard]] bool addFolder(const std::string& name, const std::filesystem::path& source);
  [[nodiscard]] bool addFile(const std::string& name, const std::filesystem::path& source);
  // Writes the central directory; the archive is complete only when this answers true.
  [[nodiscard]] bool close();

  [[nodiscard]] const std::optional<Error>& lastError() const { return error_; }

 private:
  [[nodiscard]] bool fail(std::string description);
  [[nodiscard]] bool addEntry(const std::string& name, const std::filesystem::path& source, bool isFolder);

  archive* writer_ = nullptr;
  std::optional<Error> error_;
};

}  // namespace platform
