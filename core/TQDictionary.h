#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gamehost {

// Operations the system adds to dictionaries. A dictionary is a JSON object; lookups answer a pointer
// into the receiver, null standing for none.
class TQDictionary {
 public:
  TQDictionary() = delete;

  // The receiver as pretty-printed JSON.
  [[nodiscard]] static std::string stringValue(const nlohmann::json& dictionary);
  // The value under the key; none when the key is absent or its value is the JSON null value.
  [[nodiscard]] static const nlohmann::json* safeObjectForKey(const nlohmann::json& dictionary, std::string_view key);

  // A copy of the request parameters with "sign" set to the md5Encode of every value, in ascending
  // case-insensitive order of the keys, each followed by the signing key. An earlier "sign" is signed
  // like any other entry and then replaced. The first form signs with the deployment's key.
  [[nodiscard]] static nlohmann::json dictionaryWithSign(const nlohmann::json& dictionary);
  [[nodiscard]] static nlohmann::json dictionaryWithSign(const nlohmann::json& dictionary, std::string_view signKey);
  // "&key=value" for every entry in the dictionary's own order; nothing is escaped.
  [[nodiscard]] static std::string dictionaryToURLStr(const nlohmann::json& dictionary);
};

}  // namespace gamehost
