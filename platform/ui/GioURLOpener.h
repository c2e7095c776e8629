#pragma once
#include "platform/ui/URLOpener.h"

namespace platform {

// Opens addresses with the desktop's default handler for their scheme, as GIO finds it (the
// x-scheme-handler MIME types of the XDG configuration).
class GioURLOpener final : public URLOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
