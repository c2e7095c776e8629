#include "TQHttpConnection.h"

#include "shell/TQHttpResponse.h"

namespace gamehost {

std::shared_ptr<platform::HttpResponse> TQHttpConnection::httpResponseForMethod(const std::string&,
                                                                                const std::string& path) {
  auto filePath = filePathForURI(path);
  if (!filePath) return nullptr;
  // One look at the attributes: a missing file, a folder and unreadable attributes all give none.
  auto response = TQHttpResponse::create(*filePath);
  if (!response) return nullptr;
  if (filePath->find(".htm") != std::string::npos) response->httpHeaders()["Content-Type"] = "text/html";
  return response;
}

}  // namespace gamehost
