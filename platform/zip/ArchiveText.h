#pragma once
#include <archive.h>

#include <string>
#include <string_view>

namespace platform {

// libarchive's description of its last error on `handle`, or `fallback` when it has none.
inline std::string archiveErrorText(archive* handle, std::string_view fallback) {
  const char* text = archive_error_string(handle);
  return text ? text : std::string(fallback);
}

}  // namespace platform
