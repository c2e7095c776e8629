#include "TQHttpConnection.h"

#include "platform/http/MediaTypes.h"
#include "shell/TQHttpResponse.h"

namespace gamehost {

std::shared_ptr<platform::HttpResponse> TQHttpConnection::httpResponseForMethod(const std::string&,
                                                                                const std::string& path) {
  auto filePath = filePathForURI(path);
  if (!filePath) return nullptr;
  // One look at the attributes: a missing file, a folder and unreadable attributes all give none.
  auto response = TQHttpResponse::create(*filePath);
  if (!response) return nullptr;
  // A page's type is its own header, which replaces even the multipart type of a multi-range answer;
  // every other file has the standard type of its name, which module scripts and WebAssembly need.
  if (filePath->find(".htm") != std::string::npos) {
    response->httpHeaders()["Content-Type"] = "text/html";
  } else {
    response->setContentType(platform::MediaTypes::system().typeOf(*filePath));
  }
  return response;
}

}  // namespace gamehost
