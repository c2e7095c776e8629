#include "TQHttpConnection.h"

#include <filesystem>
#include <system_error>

#include "shell/TQHttpResponse.h"

std::shared_ptr<platform::HttpResponse> TQHttpConnection::httpResponseForMethod(const std::string&,
                                                                                const std::string& path) {
  auto filePath = filePathForURI(path);
  if (!filePath) return nullptr;
  std::error_code error;
  auto status = std::filesystem::status(*filePath, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return nullptr;
  auto response = TQHttpResponse::create(*filePath);
  if (!response) return nullptr;
  if (filePath->find(".htm") != std::string::npos) response->httpHeaders()["Content-Type"] = "text/html";
  return response;
}
