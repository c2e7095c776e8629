#pragma once
#include <string>

namespace platform {

// Where the application sends the addresses it opens. The program uses the desktop's default
// handlers (GioURLOpener); tests may put a recorder in its place.
class URLOpener {
 public:
  virtual ~URLOpener() = default;
  // False when nothing took the address.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace platform
