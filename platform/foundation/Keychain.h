#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/foundation/SQLiteFile.h"

namespace platform {

// The keychain string store: text values kept by account (the bundle identifier) and service (the
// item's name) in one SQLite file that only its owner may read. Callers read numbers and times out of
// the texts; the store keeps text and never deletes an item.
//
// One connection serves the process, one call at a time, and a store is one transaction, so a process
// killed mid-write leaves the earlier values in place. Most callers are on the main thread, so another
// process's lock on the file is waited for at most about 50 ms; a store that could not be written by
// then is kept in memory, answered by later reads and written with the next store. A read that could
// not be made by then fails, unless every value asked for is one kept in memory: a caller that took it
// for absent items would write its defaults over the values. Any other failure that may pass (a full
// disk, an I/O error) is met the same way.
//
// What never passes is not waited for. A file that is not a database, or a corrupt one, is moved aside
// to "Keychain.db.damaged" and a new one started, with a log line. A link, a folder or anything but a
// regular file at the path is refused, with a log line, and the items are kept in memory for the rest
// of the launch: reads answer what was stored since, absent items none.
class Keychain {
 public:
  // A service and its value.
  using Item = std::pair<std::string, std::string>;

  explicit Keychain(std::filesystem::path databaseFile);
  ~Keychain();
  Keychain(const Keychain&) = delete;
  Keychain& operator=(const Keychain&) = delete;

  // The store of the sandbox home, "Library/Keychain.db"; one for the whole process, made again only
  // when the home has moved. Thread-safe.
  [[nodiscard]] static std::shared_ptr<Keychain> standard();

  // The value kept for the account and service, none when there is none; an error when the file could
  // not be read.
  [[nodiscard]] Result<std::optional<std::string>> get(const std::string& account, const std::string& service) const;
  // The values of the services, in their order, read in one go; an error when any could not be read.
  [[nodiscard]] Result<std::vector<std::optional<std::string>>> get(const std::string& account,
                                                                    const std::vector<std::string>& services) const;
  // Keeps the value, replacing the one kept before; creates the file (mode 0600) when missing.
  Result<void> set(const std::string& account, const std::string& service, const std::string& value);
  // Keeps the values in one transaction: the file gets all of them or none.
  Result<void> set(const std::string& account, const std::vector<Item>& items);

  [[nodiscard]] const std::filesystem::path& databaseFile() const { return databaseFile_; }

 private:
  struct Connection;

  [[nodiscard]] Result<Connection*> connection(bool createFile) const;
  [[nodiscard]] Result<void> readFromFile(const std::string& account, const std::vector<std::string>& services,
                                          std::vector<std::optional<std::string>>& values) const;
  [[nodiscard]] Result<void> lookUp(const Connection& open, const std::string& account,
                                    const std::vector<std::string>& services,
                                    std::vector<std::optional<std::string>>& values) const;
  [[nodiscard]] Result<void> write() const;
  template <typename Step>
  [[nodiscard]] Result<void> onFile(Step&& step) const;
  [[nodiscard]] Result<void> recover(const Error& error) const;
  void logFailure(const Error& error, const char* consequence) const;

  std::filesystem::path databaseFile_;
  mutable std::mutex mutex_;
  mutable std::unique_ptr<Connection> connection_;
  // The file opened last, to which a failure belongs.
  mutable SQLiteFile::Identity openedFile_;
  // The path was refused: the items live in `unwritten_` for the rest of the launch.
  mutable bool inMemory_ = false;
  // Stores that have not reached the file yet, by account and service.
  std::map<std::pair<std::string, std::string>, std::string> unwritten_;
  // The failure logged last, so that one lasting failure is logged once, not at every call.
  mutable std::string lastLogged_;
};

}  // namespace platform
