#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/ByteRanges.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpRequestTriage.h"
#include "platform/http/HttpResponse.h"

namespace platform {

// What the server writes for one request, decided before a byte is sent: the header block and the
// body as segments. Each segment is a text (the header block, a part's header, the closing line),
// written with the write time-out, followed by a range of the response's bytes, written without one.
class HttpResponsePlan {
 public:
  struct Segment {
    std::string text;
    std::optional<ByteRange> range;
  };

  // An answer of the server's own: "Content-Length" 0, no body.
  [[nodiscard]] static HttpResponsePlan forServerAnswer(unsigned status, Persistence persistence,
                                                        std::string_view date);

  // A response object's answer to GET or HEAD: the whole body with 200, or the request's valid ranges
  // with 206 (several as multipart/byteranges around a boundary from `newBoundary`, the body's type in
  // each part). HEAD gets the same header block and no body.
  [[nodiscard]] static HttpResponsePlan forResponse(HttpResponse& response, const HttpRequest& request,
                                                    Persistence persistence, std::string_view date,
                                                    const std::function<std::string()>& newBoundary);

  [[nodiscard]] unsigned status() const { return status_; }
  [[nodiscard]] const std::vector<Segment>& segments() const { return segments_; }

  [[nodiscard]] static std::string_view reasonPhrase(unsigned status);

 private:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  HttpResponsePlan(unsigned status, Headers headers, const HttpResponse::HeaderMap* extraHeaders);

  [[nodiscard]] static std::vector<Segment> bodySegments(const std::vector<ByteRange>& ranges, std::uint64_t length,
                                                         const std::string& boundary,
                                                         const std::optional<std::string>& type);
  [[nodiscard]] static std::string contentRange(const ByteRange& range, std::uint64_t length);

  unsigned status_;
  std::vector<Segment> segments_;
};

}  // namespace platform
