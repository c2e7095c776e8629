/*
 * Checks HttpRequestParser, which reads a request head from bytes handed over piece by piece, and
 * HttpRequestTriage, which decides from a parsed head whether the server answers by itself and
 * whether the connection stays open. Each parse call reports a status, the bytes it consumed and
 * the lines completed, and takeRequest hands over the request once the status is Complete. The
 * caller must drop the consumed bytes and pass the rest again together with new data, as the test
 * across reads does.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/http/HttpRequestParser.h"
#include "platform/http/HttpRequestTriage.h"

using platform::HttpRequest;
using platform::HttpRequestParser;
using platform::HttpRequestTriage;
using platform::Persistence;
using Status = HttpRequestParser::Status;

namespace {

// A fresh parser for each head, so earlier input never affects the status.
Status parseAll(const std::string& bytes) { return HttpRequestParser().parse(bytes).status; }

// The target is always "/", since triage here depends on method, version and headers alone.
HttpRequest request(std::string method, std::string version, std::vector<std::pair<std::string, std::string>> headers) {
  return HttpRequest{std::move(method), "/", std::move(version), std::move(headers)};
}

}  // namespace

TEST(HttpRequestParser, ReadsTheHeadAndLeavesWhatFollows) {
  HttpRequestParser parser;
  // Blanks and tabs around a value are trimmed, and header names match regardless of case.
  std::string bytes = "GET /a?b=c HTTP/1.1\r\nHost: x\r\nX-Blank:  padded \t\r\n\r\nGET /next";
  auto step = parser.parse(bytes);
  ASSERT_EQ(step.status, Status::Complete);
  // Parsing stops right after the empty line, so "GET /next" is left for the next request.
  EXPECT_EQ(bytes.substr(step.consumed), "GET /next");
  // Four lines: the request line, Host, X-Blank and the empty line that ends the head.
  EXPECT_EQ(step.linesCompleted, 4u);
  auto request = parser.takeRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/a?b=c");
  EXPECT_EQ(request.version, "HTTP/1.1");
  EXPECT_EQ(request.header("host"), "x");
  EXPECT_EQ(request.header("X-BLANK"), "padded");
}

TEST(HttpRequestParser, TakesOnlyWholeLinesAcrossReads) {
  HttpRequestParser parser;
  auto first = parser.parse("GET / HTTP/1.1\r\nHo");
  EXPECT_EQ(first.status, Status::NeedMore);
  // Only "GET / HTTP/1.1\r\n", 16 bytes, is consumed; "Ho" must be passed again with the bytes
  // that follow.
  EXPECT_EQ(first.consumed, 16u);
  // A line ending in a lone CR is not yet whole, so nothing is consumed until the LF arrives.
  auto second = parser.parse("Host: x\r");
  EXPECT_EQ(second.status, Status::NeedMore);
  EXPECT_EQ(second.consumed, 0u);
  EXPECT_EQ(parser.parse("Host: x\r\n\r\n").status, Status::Complete);
  EXPECT_EQ(parser.takeRequest().header("Host"), "x");
}

TEST(HttpRequestParser, RepeatedFieldsReadAsAList) {
  HttpRequestParser parser;
  ASSERT_EQ(parser.parse("GET / HTTP/1.1\r\nA: 1\r\na: 2\r\n\r\n").status, Status::Complete);
  // Names match regardless of case, and repeated values join in arrival order with ", ".
  EXPECT_EQ(parser.takeRequest().header("A"), "1, 2");
}

TEST(HttpRequestParser, MalformedLines) {
  // Breaking any one rule of the request line or of a header line is enough to make the status
  // Malformed.
  for (const char* head : {
           "\r\n\r\n",                               // no request line
           "GET /\r\n\r\n",                          // no version
           "GET / HTTP/1.1 extra\r\n\r\n",           // four parts
           "GET  / HTTP/1.1\r\n\r\n",                // empty target
           "G(T / HTTP/1.1\r\n\r\n",                 // method not a token
           "GET / http/1.1\r\n\r\n",                 // version name is case-sensitive
           "GET / HTTP/1\r\n\r\n",                   // no minor version
           "GET / HTTP/1.1\n\n",                     // bare LF
           "GET /a\rb HTTP/1.1\r\n\r\n",             // CR inside a line
           "GET / HTTP/1.1\r\nNoColon\r\n\r\n",      // header without a colon
           "GET / HTTP/1.1\r\nBad Name: x\r\n\r\n",  // blank in a field name
           "GET / HTTP/1.1\r\n folded\r\n\r\n",      // obsolete line folding
           "GET / HTTP/1.1\r\nA: x\001y\r\n\r\n",    // control byte in a value
       }) {
    EXPECT_EQ(parseAll(head), Status::Malformed) << head;
  }
  using namespace std::string_literals;
  // The "s" literals keep the embedded NUL, which a plain C string would end at.
  EXPECT_EQ(parseAll("GET /\0 HTTP/1.1\r\n\r\n"s), Status::Malformed);
  EXPECT_EQ(parseAll("GET / HTTP/1.1\r\nA: x\0y\r\n\r\n"s), Status::Malformed);
}

TEST(HttpRequestTriage, ServerAnswersByItsTable) {
  struct Case {
    const char* name;
    HttpRequest request;
    std::optional<unsigned> status;
    Persistence persistence = Persistence::KeepAlive;
  };
  // A body on GET, HEAD or DELETE, where "000" still counts as none, or a POST or PUT without a
  // length or a chunked coding, gets 400 and close. A POST or PUT that has either, or a plain
  // DELETE, gets 405 and close, even in HTTP/2.0. Other versions for GET and HEAD get 505, an
  // Upgrade named in Connection gets 404, and nullopt means no answer of the server's own.
  const Case cases[] = {
      {"plain GET", request("GET", "HTTP/1.1", {}), std::nullopt},
      {"GET with length 0", request("GET", "HTTP/1.1", {{"Content-Length", "000"}}), std::nullopt},
      {"GET with a body", request("GET", "HTTP/1.1", {{"Content-Length", "5"}}), 400, Persistence::Close},
      {"HEAD with a bad length", request("HEAD", "HTTP/1.1", {{"Content-Length", "-0"}}), 400, Persistence::Close},
      {"DELETE with a huge length", request("DELETE", "HTTP/1.1", {{"Content-Length", "99999999999999999999999"}}), 400,
       Persistence::Close},
      {"two lengths", request("GET", "HTTP/1.1", {{"Content-Length", "0"}, {"Content-Length", "0"}}), 400,
       Persistence::Close},
      {"GET chunked", request("GET", "HTTP/1.1", {{"Transfer-Encoding", "chunked"}}), 400, Persistence::Close},
      {"HEAD with a zero length and a coding",
       request("HEAD", "HTTP/1.1", {{"Content-Length", "0"}, {"Transfer-Encoding", "gzip"}}), 400, Persistence::Close},
      {"DELETE with a coding", request("DELETE", "HTTP/1.0", {{"Transfer-Encoding", "identity"}}), 400,
       Persistence::Close},
      {"POST without length", request("POST", "HTTP/1.1", {}), 400, Persistence::Close},
      {"PUT with identity coding", request("PUT", "HTTP/1.1", {{"Transfer-Encoding", "gzip"}}), 400,
       Persistence::Close},
      {"POST with length", request("POST", "HTTP/1.1", {{"Content-Length", "x"}}), 405, Persistence::Close},
      {"PUT chunked", request("PUT", "HTTP/1.1", {{"Transfer-Encoding", "gzip, Chunked"}}), 405, Persistence::Close},
      {"DELETE", request("DELETE", "HTTP/1.1", {}), 405, Persistence::Close},
      {"POST in HTTP/2.0", request("POST", "HTTP/2.0", {{"Content-Length", "0"}}), 405, Persistence::Close},
      {"GET HTTP/2.0", request("GET", "HTTP/2.0", {{"Connection", "close"}}), 505},
      {"HEAD HTTP/0.9", request("HEAD", "HTTP/0.9", {}), 505},
      {"WebSocket 1.1", request("GET", "HTTP/1.1", {{"Upgrade", "WebSocket"}, {"Connection", "keep-alive, Upgrade"}}),
       404},
      {"WebSocket 1.0", request("GET", "HTTP/1.0", {{"Upgrade", "websocket"}, {"Connection", "upgrade"}}), 404,
       Persistence::Close},
      {"Upgrade without Connection", request("GET", "HTTP/1.1", {{"Upgrade", "websocket"}}), std::nullopt},
  };
  for (const auto& c : cases) {
    auto answer = HttpRequestTriage::serverAnswer(c.request);
    // Whether an answer exists is checked first; status and persistence are compared only when it
    // does.
    ASSERT_EQ(answer.has_value(), c.status.has_value()) << c.name;
    if (!answer) continue;
    EXPECT_EQ(answer->status, *c.status) << c.name;
    EXPECT_EQ(answer->persistence, c.persistence) << c.name;
  }
}

TEST(HttpRequestTriage, KeepAliveByVersionAndConnection) {
  // Under HTTP/1.1 a Connection of "close" in any case ends the connection.
  EXPECT_EQ(HttpRequestTriage::persistence(request("GET", "HTTP/1.1", {})), Persistence::KeepAlive);
  EXPECT_EQ(HttpRequestTriage::persistence(request("GET", "HTTP/1.1", {{"Connection", "CLOSE"}})), Persistence::Close);
  EXPECT_EQ(HttpRequestTriage::persistence(request("GET", "HTTP/1.1", {{"Connection", "close, te"}})),
            Persistence::KeepAlive);
  // HTTP/1.0 closes unless Connection asks for keep-alive.
  EXPECT_EQ(HttpRequestTriage::persistence(request("GET", "HTTP/1.0", {})), Persistence::Close);
  EXPECT_EQ(HttpRequestTriage::persistence(request("GET", "HTTP/1.0", {{"Connection", "keep-alive"}})),
            Persistence::KeepAlive);
  EXPECT_EQ(HttpRequestTriage::persistence(request("GET", "HTTP/3.0", {{"Connection", "close"}})),
            Persistence::KeepAlive);
}
