/*
 * Builds file responses only for paths whose length can be read, and gives each response a header
 * map that exists only once it is asked for.
 */
#include "TQHttpResponse.h"

#include <utility>

namespace gamehost {

std::shared_ptr<TQHttpResponse> TQHttpResponse::create(std::string path) {
  auto length = fileLength(path);
  if (!length) return nullptr;
  // The constructor is private, so std::make_shared cannot reach it and the pointer is built from
  // new.
  return std::shared_ptr<TQHttpResponse>(new TQHttpResponse(std::move(path), *length));
}

TQHttpResponse::TQHttpResponse(std::string path, std::uint64_t length) : HttpFileResponse(std::move(path), length) {}

TQHttpResponse::HeaderMap& TQHttpResponse::httpHeaders() {
  if (!httpHeaders_) httpHeaders_.emplace();
  return *httpHeaders_;
}

void TQHttpResponse::setHttpHeaders(HeaderMap headers) { httpHeaders_ = std::move(headers); }

}  // namespace gamehost
