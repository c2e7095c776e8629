/*
 * Keeps the process's main bundle behind an atomically swapped shared pointer and turns property
 * lists from bundle files into JSON. readPropertyList reads at most 1 MiB, following a link at the
 * file, picks the binary or XML parser, and walks the tree through toJson and dictToJson. Each
 * string, data block and iterator that libplist hands back is freed once it has been copied.
 * infoDictionary and infoString build on pathForResource and read Info.plist afresh on every call.
 */
#include "Bundle.h"

#include <glib.h>
#include <plist/plist.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "FileContents.h"

namespace platform {
namespace {

// Info.plist and the like: a few keys. Bundle files, so a link at one is followed.
constexpr std::size_t kMaxPropertyListBytes = 1024 * 1024;

std::atomic<std::shared_ptr<const Bundle>>& mainBundle() {
  // The first call makes the bundle from the working folder at that moment. setMainPath stores a
  // new one, and callers still holding the old pointer keep it alive.
  static std::atomic<std::shared_ptr<const Bundle>> bundle{
      std::make_shared<const Bundle>(std::filesystem::current_path())};
  return bundle;
}

nlohmann::json toJson(plist_t node);

nlohmann::json dictToJson(plist_t node) {
  auto object = nlohmann::json::object();
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(node, &iter);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(node, iter, &key, &value);
    // A null key marks the end of the dictionary. Each key and the iterator are allocated by
    // libplist and released with free.
    if (!key) break;
    object[key] = toJson(value);
    std::free(key);
  }
  std::free(iter);
  return object;
}

nlohmann::json toJson(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_DICT:
      return dictToJson(node);
    case PLIST_ARRAY: {
      auto array = nlohmann::json::array();
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i) array.push_back(toJson(plist_array_get_item(node, i)));
      return array;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      char* text = nullptr;
      if (plist_get_node_type(node) == PLIST_STRING)
        plist_get_string_val(node, &text);
      else
        plist_get_key_val(node, &text);
      // A string node without text becomes an empty string, not null.
      std::string value = text ? text : "";
      std::free(text);
      return value;
    }
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return value;
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_DATE: {
      int32_t seconds = 0, microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      // The node counts seconds and microseconds from 2001. Adding the offset gives seconds since
      // 1970: 0 seconds and 500000 microseconds become 978307200.5.
      constexpr double kSince1970To2001 = 978307200.0;  // property list dates count from 2001
      return kSince1970To2001 + seconds + microseconds / 1e6;
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      // The glib buffer is released with g_free, and libplist's copy of the bytes with free.
      gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes), length);
      std::string value = encoded;
      g_free(encoded);
      std::free(bytes);
      return value;
    }
    // Any other node type becomes JSON null.
    default:
      return nullptr;
  }
}

}  // namespace

std::shared_ptr<const Bundle> Bundle::main() { return mainBundle().load(); }

void Bundle::setMainPath(const std::filesystem::path& folder) {
  mainBundle().store(std::make_shared<const Bundle>(std::filesystem::absolute(folder)));
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name, const std::string& type) const {
  // An empty type uses the name as is, so ("Info", "plist") gives folder/Info.plist and ("README",
  // "") gives folder/README.
  auto path = folder_ / (type.empty() ? name : name + "." + type);
  std::error_code error;
  // A failed check counts as no file, so a folder or a missing path alike gives none.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

std::optional<nlohmann::json> Bundle::infoDictionary() const {
  const auto path = pathForResource("Info", "plist");
  if (!path) return std::nullopt;
  auto info = readPropertyList(*path);
  // A list whose root is an array or a scalar is not taken as the information dictionary.
  if (!info || !info->is_object()) return std::nullopt;
  return info;
}

std::optional<std::string> Bundle::infoString(const std::string& key) const {
  const auto info = infoDictionary();
  if (!info) return std::nullopt;
  const auto found = info->find(key);
  // A missing key, or one holding a number, boolean, array or object, gives none.
  if (found == info->end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<nlohmann::json> Bundle::readPropertyList(const std::filesystem::path& file) {
  const std::string bytes =
      FileContents::read(file, kMaxPropertyListBytes, FileContents::AtLink::Follow).valueOr(std::nullopt).value_or("");
  if (bytes.empty()) return std::nullopt;
  plist_t root = nullptr;
  if (plist_is_binary(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  } else {
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  }
  // A failed parse leaves root null.
  if (!root) return std::nullopt;
  auto value = toJson(root);
  plist_free(root);
  return value;
}

}  // namespace platform
