#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Result.h"

namespace platform {

// The keychain string store: text values kept by account (the bundle identifier) and service (the
// item's name) in one SQLite file that only its owner may read. Callers read numbers and times out of
// the texts; the store keeps text and never deletes an item.
//
// Every call opens its own connection and a store is one transaction, so threads and processes may use
// the file at once (waiting for each other's locks up to a busy time-out) and a process killed
// mid-write leaves the earlier value in place. A file that is not a database reads as empty, reported
// once in the log; a store into it fails and leaves the file as it is.
class Keychain {
 public:
  explicit Keychain(std::filesystem::path databaseFile);

  // The store of the sandbox home, "Library/Keychain.db"; one for the whole process, made again only
  // when the home has moved. Thread-safe.
  [[nodiscard]] static std::shared_ptr<Keychain> standard();

  // The value kept for the account and service; none when there is none or it cannot be read.
  [[nodiscard]] std::optional<std::string> get(const std::string& account, const std::string& service) const;
  // Keeps the value, replacing the one kept before; creates the file (mode 0600) when missing.
  Result<void> set(const std::string& account, const std::string& service, const std::string& value);

  [[nodiscard]] const std::filesystem::path& databaseFile() const { return databaseFile_; }

 private:
  void logReadFailure(const Error& error) const;

  std::filesystem::path databaseFile_;
  mutable std::atomic<bool> damageLogged_{false};
};

}  // namespace platform
