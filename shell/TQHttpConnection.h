#pragma once
#include <memory>
#include <string>

#include "platform/http/HttpConnection.h"

namespace gamehost {

// The game server's per-connection handler: answers each request with the game folder's file at the
// request's path, marking HTML pages as "text/html" and other files with the type of their name. Runs on the server's
// connection strand and touches nothing but the file system.
class TQHttpConnection : public platform::HttpConnection {
 public:
  std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string& method,
                                                                const std::string& path) override;
};

}  // namespace gamehost
