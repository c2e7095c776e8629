#pragma once
#include <memory>

#include "platform/web/UserContentController.h"

namespace platform {

// What a script-capable web view is made with.
struct WebViewConfiguration {
  std::shared_ptr<UserContentController> userContentController = std::make_shared<UserContentController>();
};

}  // namespace platform
