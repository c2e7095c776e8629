#pragma once
#include <string>
#include <vector>

#include "platform/ui/URLOpener.h"

namespace testing_support {

// Records the addresses the application opens instead of handing them to the desktop.
class RecordingURLOpener : public platform::URLOpener {
 public:
  std::vector<std::string> opened;
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace testing_support
