#include "core/TQDictionary.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "Deployment.h"
#include "core/TQString.h"
#include "core/UnicodeText.h"

namespace gamehost {

namespace {

// Texts stand as they are and numbers in decimal; true and false as 1 and 0, the way the platform
// writes its number objects. Null gives the empty text; arrays and objects their compact JSON.
std::string valueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_null()) return "";
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool caseInsensitiveLess(const std::string& a, const std::string& b) {
  return unicode_text::utf16(a).caseCompare(unicode_text::utf16(b), U_FOLD_CASE_DEFAULT) < 0;
}

}  // namespace

std::string TQDictionary::stringValue(const nlohmann::json& dictionary) {
  return dictionary.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* TQDictionary::safeObjectForKey(const nlohmann::json& dictionary, std::string_view key) {
  if (!dictionary.is_object()) return nullptr;
  const auto found = dictionary.find(key);
  if (found == dictionary.end() || found->is_null()) return nullptr;
  return &*found;
}

nlohmann::json TQDictionary::dictionaryWithSign(const nlohmann::json& dictionary) {
  return dictionaryWithSign(dictionary, deployment::kSignKey);
}

nlohmann::json TQDictionary::dictionaryWithSign(const nlohmann::json& dictionary, std::string_view signKey) {
  auto signedDictionary = dictionary.is_object() ? dictionary : nlohmann::json::object();
  std::vector<std::string> keys;
  for (const auto& entry : signedDictionary.items()) keys.push_back(entry.key());
  // Keys equal but for case keep the dictionary's own order.
  std::stable_sort(keys.begin(), keys.end(), caseInsensitiveLess);
  std::string signedText;
  for (const auto& key : keys) {
    if (const auto* value = safeObjectForKey(signedDictionary, key)) signedText += valueText(*value);
    signedText += signKey;
  }
  signedDictionary["sign"] = TQString::md5Encode(signedText);
  return signedDictionary;
}

std::string TQDictionary::dictionaryToURLStr(const nlohmann::json& dictionary) {
  std::string query;
  if (!dictionary.is_object()) return query;
  for (const auto& entry : dictionary.items()) query += "&" + entry.key() + "=" + valueText(entry.value());
  return query;
}

}  // namespace gamehost
