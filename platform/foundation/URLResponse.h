#pragma once
#include <string>

namespace platform {

// What the server answered: the HTTP status of the last response (after redirects) and its body.
struct URLResponse {
  long statusCode = 0;
  std::string body;
};

}  // namespace platform
