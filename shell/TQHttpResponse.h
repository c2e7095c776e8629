#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/http/HttpFileResponse.h"

namespace gamehost {

// A file response that carries extra headers: the map is made empty on first read, and the server
// adds its entries after its own headers.
class TQHttpResponse : public platform::HttpFileResponse {
 public:
  // None when the file's attributes cannot be read, or they say it is a folder.
  [[nodiscard]] static std::shared_ptr<TQHttpResponse> create(std::string path);

  HeaderMap& httpHeaders();
  void setHttpHeaders(HeaderMap headers);

  HeaderMap* extraHeaders() override { return &httpHeaders(); }

 private:
  TQHttpResponse(std::string path, std::uint64_t length);
  std::optional<HeaderMap> httpHeaders_;
};

}  // namespace gamehost
