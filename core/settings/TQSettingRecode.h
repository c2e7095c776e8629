#pragma once
#include <optional>
#include <string>

#include "core/settings/DataBaseIO.h"

namespace gamehost {

// The settings store: a persistent map from setting name to text value in the table
// "WPLN_PUSH_SETTING" of the settings database. Class operations only.
//
// There is no lock: each statement runs on a connection of its own and the file's locking orders
// them. set() is a single statement, so nothing can come between a read and a write of the name.
class TQSettingRecode : public DataBaseIO {
 public:
  TQSettingRecode() = delete;

  // Makes sure the table exists. The program calls it first thing at start-up, once the sandbox home
  // is known and before anything reads a setting.
  static void load();
  // Creates the table unless it exists; safe to run any number of times.
  static void initDB();
  // Whether the table exists.
  [[nodiscard]] static bool hasInstall();
  // Stores the value under the name, replacing an earlier one. Failures are not reported.
  static void set(const std::string& name, const std::string& value);
  // The value stored under the name, or none.
  [[nodiscard]] static std::optional<std::string> getSet(const std::string& name);
};

}  // namespace gamehost
