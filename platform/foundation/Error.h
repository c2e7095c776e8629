#pragma once
#include <string>

namespace platform {

// An error object: a text domain and a code, with a readable description for logs.
struct Error {
  std::string domain;
  long code = 0;
  std::string description;
};

}  // namespace platform
