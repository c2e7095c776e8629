/*
 * Builds a response as a list of segments before anything is written. The constructor renders the
 * status line and headers into the first segment's text. forResponse then appends the body
 * segments from bodySegments, moving the first body range onto the header segment when that range
 * has no text of its own. Ranges come from the Range header through parseByteRanges. No ranges
 * means the whole body with 200, one range a 206 with Content-Range, and several a multipart body
 * whose part headers are segment texts. Content-Length is summed over the same segments
 * forResponse builds.
 */
#include "HttpResponsePlan.h"

#include <algorithm>

#include "platform/http/HttpText.h"

namespace platform {
namespace {

void put(std::vector<std::pair<std::string, std::string>>& headers, const std::string& name, std::string value) {
  // Removes every header of that name, case ignored, so an extra header replaces the server's own
  // and ends up last.
  std::erase_if(headers, [&](const auto& header) { return equalsIgnoringCase(header.first, name); });
  headers.emplace_back(name, std::move(value));
}

std::vector<std::pair<std::string, std::string>> commonHeaders(std::string_view date) {
  return {{"Date", std::string(date)}, {"Accept-Ranges", "bytes"}};
}

}  // namespace

HttpResponsePlan HttpResponsePlan::forServerAnswer(unsigned status, Persistence persistence, std::string_view date) {
  Headers headers = commonHeaders(date);
  headers.emplace_back("Content-Length", "0");
  if (persistence == Persistence::Close) headers.emplace_back("Connection", "close");
  return HttpResponsePlan(status, std::move(headers), nullptr);
}

HttpResponsePlan HttpResponsePlan::forResponse(HttpResponse& response, const HttpRequest& request,
                                               Persistence persistence, std::string_view date,
                                               const std::function<std::string()>& newBoundary) {
  const std::uint64_t length = response.contentLength();
  std::vector<ByteRange> ranges;
  // A Range header that parseByteRanges rejects falls back to no ranges, which means the whole
  // body with 200.
  if (auto range = request.header("Range")) ranges = parseByteRanges(*range, length).value_or(ranges);
  // A boundary is made only for a multipart answer; newBoundary is not called for zero or one
  // range.
  std::string boundary = ranges.size() > 1 ? newBoundary() : std::string();
  const auto type = response.contentType();
  std::vector<Segment> body = bodySegments(ranges, length, boundary, type);

  Headers headers = commonHeaders(date);
  std::uint64_t bodyLength = 0;
  // Each segment adds its text and its range's byte count: ranges 0-9 and 20-29 give two part
  // headers, 20 bytes and the closing line.
  for (const auto& segment : body) bodyLength += segment.text.size() + (segment.range ? segment.range->length() : 0);
  headers.emplace_back("Content-Length", std::to_string(bodyLength));
  if (ranges.size() == 1) headers.emplace_back("Content-Range", contentRange(ranges.front(), length));
  if (ranges.size() > 1) {
    headers.emplace_back("Content-Type", "multipart/byteranges; boundary=" + boundary);
  } else if (type) {
    headers.emplace_back("Content-Type", *type);
  }
  if (persistence == Persistence::Close) headers.emplace_back("Connection", "close");

  // The status is 206 whenever a range was kept and 200 otherwise. Extra headers go to the
  // constructor, so they override those added above.
  HttpResponsePlan plan(ranges.empty() ? 200 : 206, std::move(headers), response.extraHeaders());
  // HEAD keeps only the header segment but the same Content-Length; an empty body likewise has
  // nothing to add.
  if (request.method == "HEAD" || body.empty()) return plan;
  // A body that starts with bytes goes out with the header block, in one write where it fits.
  auto first = body.begin();
  // For the whole body or a single range, the first body segment has no text, so its range rides
  // on the header segment and the segment is skipped; multipart parts keep their own texts.
  if (first->text.empty()) plan.segments_.front().range = (first++)->range;
  plan.segments_.insert(plan.segments_.end(), first, body.end());
  return plan;
}

HttpResponsePlan::HttpResponsePlan(unsigned status, Headers headers, const HttpResponse::HeaderMap* extraHeaders)
    : status_(status) {
  if (extraHeaders) {
    for (const auto& [name, value] : *extraHeaders) put(headers, name, value);
  }
  // The status line always says HTTP/1.1, whatever version the request used.
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reasonPhrase(status)) + "\r\n";
  for (const auto& [name, value] : headers) head.append(name).append(": ").append(value).append("\r\n");
  head.append("\r\n");
  segments_.push_back({std::move(head), std::nullopt});
}

std::vector<HttpResponsePlan::Segment> HttpResponsePlan::bodySegments(const std::vector<ByteRange>& ranges,
                                                                      std::uint64_t length, const std::string& boundary,
                                                                      const std::optional<std::string>& type) {
  // A single range is sent bare, its bytes alone forming the body.
  if (ranges.size() == 1) return {{"", ranges.front()}};
  if (ranges.empty()) {
    // An empty body has no segments, so a zero-length 200 is the header block alone.
    if (length == 0) return {};
    // Otherwise the whole body is one range: a 100-byte body gives 0-99.
    return {{"", ByteRange{0, length - 1}}};
  }
  const std::string typeLine = type ? "Content-Type: " + *type + "\r\n" : std::string();
  std::vector<Segment> body;
  for (const auto& range : ranges) {
    // Each part opens with CR LF and the boundary line, then the part's own Content-Type and
    // Content-Range and a blank line.
    body.push_back(
        {"\r\n--" + boundary + "\r\n" + typeLine + "Content-Range: " + contentRange(range, length) + "\r\n\r\n",
         range});
  }
  // The closing delimiter carries no bytes of the response.
  body.push_back({"\r\n--" + boundary + "--\r\n", std::nullopt});
  return body;
}

std::string HttpResponsePlan::contentRange(const ByteRange& range, std::uint64_t length) {
  // Ranges are inclusive at both ends: first 0 and last 499 of 1000 gives "bytes 0-499/1000".
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(length);
}

std::string_view HttpResponsePlan::reasonPhrase(unsigned status) {
  switch (status) {
    case 200:
      return "OK";
    case 206:
      return "Partial Content";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 500:
      return "Internal Server Error";
    case 505:
      return "HTTP Version Not Supported";
    default:
      // Any other status still gets a well-formed status line.
      return "Unknown";
  }
}

}  // namespace platform
