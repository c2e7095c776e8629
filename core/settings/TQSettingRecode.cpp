#include "core/settings/TQSettingRecode.h"

namespace gamehost {

namespace {

constexpr const char* kCreateTable =
    R"(CREATE TABLE "WPLN_PUSH_SETTING" ("setting_name" text NOT NULL, "value" Varchar(255,0) NOT NULL,PRIMARY KEY("setting_name")))";

}  // namespace

void TQSettingRecode::load() { initDB(); }

void TQSettingRecode::initDB() {
  if (!hasInstall()) executeUpdate(kCreateTable);
}

// A count yields one row whenever the table exists, even an empty one; on a missing table the query
// fails and yields none.
bool TQSettingRecode::hasInstall() { return !executeQuery("select count(*) from 'WPLN_PUSH_SETTING'").empty(); }

std::optional<std::string> TQSettingRecode::getSet(const std::string& name) {
  const auto rows = executeQuery("select * from WPLN_PUSH_SETTING where setting_name= ? ", {name});
  if (rows.size() != 1) return std::nullopt;
  const auto value = rows.front().find("value");
  return value == rows.front().end() ? std::nullopt : value->second;
}

// One statement adds the row or updates the one there. A read first, on a connection of its own,
// could fail while the file is busy and turn the update into an insert that fails on the key.
void TQSettingRecode::set(const std::string& name, const std::string& value) {
  executeUpdate(
      "insert into WPLN_PUSH_SETTING (value, setting_name) values (?, ?) "
      "on conflict(setting_name) do update set value = excluded.value",
      {value, name});
}

}  // namespace gamehost
