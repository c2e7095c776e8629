#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HttpServerTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "tests/support/ManualClock.h"

using namespace std::chrono_literals;
using http_test::FileConnection;
using http_test::ServerFixture;
using platform::HttpServer;
using platform::HttpServerTimeouts;
using testing_support::HttpTestClient;
using testing_support::HttpTestResponse;
using testing_support::writeFile;

namespace {

// Whether the text has the shape: 'D' a digit, 'A' a letter, 'X' an uppercase hex digit, else itself.
bool hasShape(std::string_view text, std::string_view shape) {
  // A length mismatch fails at once, which also lets the loop index both strings at the same i.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // 'X' accepts only uppercase hex digits, so lowercase letters in a boundary fail. Each char is
    // cast to unsigned char before the ctype calls because a negative char is undefined there.
    bool fits = shape[i] == 'D'   ? std::isdigit(static_cast<unsigned char>(c)) != 0
                : shape[i] == 'A' ? std::isalpha(static_cast<unsigned char>(c)) != 0
                : shape[i] == 'X' ? std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')
                                  : c == shape[i];
    if (!fits) return false;
  }
  return true;
}

std::string digits(std::size_t length) {
  std::string text(length, '0');
  // The result is "0123456789" repeated, so the byte at offset n is '0' + n % 10. Range tests can
  // then predict any slice: offset 995 holds '5', and 995-999 reads "56789".
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('0' + i % 10);
  return text;
}

class HttpServerTest : public ServerFixture {
 protected:
  // Every test in this fixture starts with these three files and a server using the default
  // FileConnection factory and default time-outs.
  void SetUp() override {
    writeFile(root / "a.txt", "hello");
    writeFile(root / "empty.txt", "");
    // thousand.bin is digits(1000), so expected range bodies are cut from the same digits(1000)
    // string.
    writeFile(root / "thousand.bin", digits(1000));
    startServer();
  }

  // A closed connection was told so and ends; a kept one says nothing and answers the next request.
  static void expectConnectionAfterwards(HttpTestClient& client, const HttpTestResponse& response, bool closes) {
    // A closing connection must say Connection: close and then actually be closed by the server
    // within 5 seconds.
    if (closes) {
      EXPECT_EQ(response.header("Connection"), "close");
      EXPECT_TRUE(client.closedWithin(5s));
      return;
    }
    // A kept connection carries no Connection header. A second GET on the same socket must still
    // be answered, which shows the server did not drop the connection after the first response.
    EXPECT_FALSE(response.header("Connection"));
    client.send("GET /a.txt HTTP/1.1\r\n\r\n");
    auto next = client.readResponse();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "hello");
  }
};

}  // namespace

// Besides the body, this checks order: Date must be the first header and Accept-Ranges the second.
// A plain file gets no Content-Type, and an HTTP/1.1 request gets no Connection header.
TEST_F(HttpServerTest, ServesAFileWithTheCommonHeaders) {
  auto response = exchange("GET /a.txt HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->statusLine, "HTTP/1.1 200 OK");
  ASSERT_GE(response->headers.size(), 3u);
  EXPECT_EQ(response->headers[0].first, "Date");
  // The shape is the fixed-width HTTP date: weekday, day, month, four-digit year, time, GMT.
  EXPECT_TRUE(hasShape(response->headers[0].second, "AAA, DD AAA DDDD DD:DD:DD GMT")) << response->headers[0].second;
  EXPECT_EQ(response->headers[1], std::make_pair(std::string("Accept-Ranges"), std::string("bytes")));
  EXPECT_EQ(response->header("Content-Length"), "5");
  EXPECT_FALSE(response->header("Content-Type"));
  EXPECT_FALSE(response->header("Connection"));
  EXPECT_EQ(response->body, "hello");
}

TEST_F(HttpServerTest, DateComesFromTheClock) {
  // With a manual clock at a fixed number of seconds, the Date header must render exactly that
  // instant, even on a 404.
  platform::Clock::setCurrent(std::make_shared<testing_support::ManualClock>(784111777.0));
  auto response = exchange("GET /missing HTTP/1.1\r\n\r\n");
  // The clock is reset before any ASSERT can return early, so a failure cannot leave the manual
  // clock in place for later tests.
  platform::Clock::setCurrent(nullptr);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->header("Date"), "Sun, 06 Nov 1994 08:49:37 GMT");
}

TEST_F(HttpServerTest, ServesOverIPv6Too) {
  auto client = connect("::1");
  client->send("GET /a.txt HTTP/1.1\r\n\r\n");
  auto response = client->readResponse();
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "hello");
}

TEST_F(HttpServerTest, HeadGetsTheHeadersOfAGetAndNoBody) {
  auto client = connect();
  // Both requests go out in one write. The HEAD is read with readResponse(true) so the client does
  // not wait for the 5 body bytes its Content-Length announces.
  client->send("HEAD /a.txt HTTP/1.1\r\n\r\nGET /a.txt HTTP/1.1\r\n\r\n");
  auto head = client->readResponse(true);
  auto get = client->readResponse();
  ASSERT_TRUE(head && get);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->header("Content-Length"), "5");
  // Had the HEAD carried a body, the GET's status line would not come next.
  EXPECT_EQ(get->statusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(get->body, "hello");
}

TEST_F(HttpServerTest, EmptyFileGetsHeadersOnly) {
  auto client = connect();
  // With Content-Length 0 and no body bytes, the next response must start right after the empty
  // one's header block.
  client->send("GET /empty.txt HTTP/1.1\r\n\r\nGET /a.txt HTTP/1.1\r\n\r\n");
  auto empty = client->readResponse();
  auto next = client->readResponse();
  ASSERT_TRUE(empty && next);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(empty->header("Content-Length"), "0");
  EXPECT_EQ(next->body, "hello");
}

TEST_F(HttpServerTest, LargeFileIsStreamedWhole) {
  // 3 * 131072 + 17 = 393233 bytes is not a multiple of 131072, so a short final piece must arrive
  // too.
  std::string large = digits(3 * 131072 + 17);
  writeFile(root / "large.bin", large);
  auto response = exchange("GET /large.bin HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->header("Content-Length"), std::to_string(large.size()));
  // EXPECT_TRUE on == keeps a failure from printing two strings of almost 400 KB.
  EXPECT_TRUE(response->body == large);
}

// Every request the server answers by itself, the keep-alive rule, and what becomes of the connection.
TEST_F(HttpServerTest, AnswersAndTheConnectionAfterwards) {
  // body defaults to empty, so every error case expects Content-Length "0" and no body bytes.
  struct Case {
    const char* request;
    int status;
    bool closes;
    std::string body = "";
  };
  // The rules these rows check: malformed requests, and GET or HEAD requests with a body or a
  // transfer coding, get 400 and a close. POST or PUT get 400 without a body and 405 with one, and
  // other methods also get 405; all of these close. Unsupported versions get 505 but keep the
  // connection. HTTP/1.0 closes unless it asks for keep-alive, and HTTP/1.1 keeps unless it sends
  // Connection: Close, matched regardless of case. A path that climbs out of the root with /../ is
  // just a 404.
  const Case cases[] = {
      {"GARBAGE\r\n\r\n", 400, true},
      {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", 400, true},
      {"GET /a.txt HTTP/1.1\r\nContent-Length: abc\r\n\r\n", 400, true},
      {"GET /a.txt HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 400, true},
      {"HEAD /a.txt HTTP/1.1\r\nContent-Length: 1\r\n\r\n", 400, true},
      // Security: a body in a transfer coding must not be read as the next request (smuggling).
      {"GET /a.txt HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400, true},
      {"HEAD /a.txt HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400, true},
      {"POST / HTTP/1.1\r\n\r\n", 400, true},
      {"PUT / HTTP/1.1\r\n\r\n", 400, true},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 405, true},
      {"PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 405, true},
      {"DELETE /a.txt HTTP/1.1\r\n\r\n", 405, true},
      {"OPTIONS * HTTP/1.1\r\n\r\n", 405, true},
      {"GET /a.txt HTTP/2.0\r\n\r\n", 505, false},
      {"HEAD /a.txt HTTP/0.9\r\n\r\n", 505, false},
      {"GET /a.txt HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n", 404, false},
      {"GET /missing.txt HTTP/1.1\r\n\r\n", 404, false},
      {"GET /missing.txt HTTP/1.0\r\n\r\n", 404, true},
      {"GET /../a.txt HTTP/1.1\r\n\r\n", 404, false},
      {"GET /a.txt HTTP/1.0\r\n\r\n", 200, true, "hello"},
      {"GET /a.txt HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", 200, false, "hello"},
      {"GET /a.txt HTTP/1.1\r\n\r\n", 200, false, "hello"},
      {"GET /a.txt HTTP/1.1\r\nConnection: Close\r\n\r\n", 200, true, "hello"},
  };
  // Each case uses a fresh connection, so a close left over from one row cannot affect the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    auto client = connect();
    client->send(c.request);
    auto response = client->readResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    // Every answer, errors included, carries Content-Length, Accept-Ranges and Date.
    EXPECT_EQ(response->header("Content-Length"), std::to_string(c.body.size()));
    EXPECT_EQ(response->header("Accept-Ranges"), "bytes");
    EXPECT_TRUE(response->header("Date"));
    EXPECT_EQ(response->body, c.body);
    expectConnectionAfterwards(*client, *response, c.closes);
  }
}

TEST_F(HttpServerTest, ReasonPhrases) {
  EXPECT_EQ(exchange("GET /missing HTTP/1.1\r\n\r\n")->statusLine, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(exchange("BAD\r\n\r\n")->statusLine, "HTTP/1.1 400 Bad Request");
  // Unlike the bodiless POST in the table above, which gets 400, an explicit Content-Length: 0 is
  // enough for 405.
  EXPECT_EQ(exchange("POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n")->statusLine, "HTTP/1.1 405 Method Not Allowed");
  EXPECT_EQ(exchange("GET / HTTP/2.0\r\n\r\n")->statusLine, "HTTP/1.1 505 HTTP Version Not Supported");
  EXPECT_EQ(exchange("GET /thousand.bin HTTP/1.1\r\nRange: bytes=1-2\r\n\r\n")->statusLine,
            "HTTP/1.1 206 Partial Content");
}

TEST_F(HttpServerTest, PipelinedRequestsAreAnsweredInOrder) {
  auto client = connect();
  // Three requests in one write; the answers must come back in request order, each parsed from
  // where the previous one ended.
  client->send(
      "GET /a.txt HTTP/1.1\r\n\r\nGET /missing HTTP/1.1\r\n\r\nGET /thousand.bin HTTP/1.1\r\nRange: bytes=0-1\r\n\r\n");
  EXPECT_EQ(client->readResponse()->body, "hello");
  EXPECT_EQ(client->readResponse()->status, 404);
  EXPECT_EQ(client->readResponse()->body, "01");
}

TEST_F(HttpServerTest, SingleRanges) {
  struct Case {
    const char* range;
    int status;
    std::string contentRange;
    std::string body;
  };
  const std::string whole = digits(1000);
  // "-100" is a suffix: the last 100 bytes, 900-999. "995-" runs to the end. A bare "7" is read as
  // 7-7. A start equal to the size (1000), several ranges that overlap, "-0" and a unit other than
  // bytes each give a plain 200 with the whole file and no Content-Range.
  const Case cases[] = {
      {"bytes=0-99", 206, "bytes 0-99/1000", whole.substr(0, 100)},
      {"bytes=-100", 206, "bytes 900-999/1000", whole.substr(900)},
      {"bytes=995-", 206, "bytes 995-999/1000", whole.substr(995)},
      {"bytes=7", 206, "bytes 7-7/1000", "7"},
      {"bytes=1000-", 200, "", whole},
      {"bytes=0-10,5-20", 200, "", whole},
      {"bytes=-0", 200, "", whole},
      {"lines=1-2", 200, "", whole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto response = exchange(std::string("GET /thousand.bin HTTP/1.1\r\nRange: ") + c.range + "\r\n\r\n");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->header("Content-Length"), std::to_string(c.body.size()));
    // value_or("") makes a missing Content-Range compare equal to the empty expectation of the 200
    // rows.
    EXPECT_EQ(response->header("Content-Range").value_or(""), c.contentRange);
    EXPECT_EQ(response->body, c.body);
  }
}

TEST_F(HttpServerTest, SeveralRangesAreAMultipartBody) {
  // The ranges arrive out of order and include a suffix. The parts must come back sorted by start:
  // 0-2, then 500-509, then -5 resolved to 995-999.
  auto response = exchange("GET /thousand.bin HTTP/1.1\r\nRange: bytes=500-509,-5,0-2\r\n\r\n");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 206);
  auto type = response->header("Content-Type");
  ASSERT_TRUE(type);
  const std::string prefix = "multipart/byteranges; boundary=";
  ASSERT_TRUE(type->starts_with(prefix)) << *type;
  const std::string boundary = type->substr(prefix.size());
  // The boundary has the form of a UUID in uppercase hex.
  EXPECT_TRUE(hasShape(boundary, "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX")) << boundary;
  EXPECT_EQ(response->header("Content-Length"), std::to_string(response->body.size()));
  // The body opens with CRLF before the first delimiter and ends with the closing delimiter that
  // has the trailing "--".
  EXPECT_TRUE(response->body.starts_with("\r\n--" + boundary + "\r\nContent-Range: bytes 0-2/1000\r\n\r\n012"));
  EXPECT_TRUE(response->body.ends_with("56789\r\n--" + boundary + "--\r\n"));

  testing_support::TempDir scratch;
  writeFile(scratch / "body", response->body);
  // An external Python script parses the multipart body independently of this file. The
  // Content-Type is single-quoted because it contains "; " and a space.
  std::string command = "python3 " SOURCE_DIR "/multipart_parts.py '" + *type + "' " + (scratch / "body").string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  // The buffer is zeroed and at most 4095 bytes are read, so streaming it on failure prints a
  // terminated string.
  char output[4096] = {};
  std::size_t length = std::fread(output, 1, sizeof output - 1, pipe);
  // pclose returns the script's exit status; anything but 0 fails the test and shows whatever the
  // script printed.
  ASSERT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(std::string(output, length),
            "[[\"bytes 0-2/1000\", \"012\"], [\"bytes 500-509/1000\", \"0123456789\"], "
            "[\"bytes 995-999/1000\", \"56789\"]]\n");

  // A fresh boundary for every response.
  auto again = exchange("GET /thousand.bin HTTP/1.1\r\nRange: bytes=500-509,-5,0-2\r\n\r\n");
  ASSERT_TRUE(again);
  // Comparing the two optional Content-Type values compares their boundaries, which must differ
  // between responses.
  EXPECT_NE(again->header("Content-Type"), type);
}

TEST_F(HttpServerTest, LinesOfUpTo8190BytesWithCrLf) {
  // "X: " + filler + CR LF
  auto headerLine = [](std::size_t length) { return "X: " + std::string(length - 5, 'x') + "\r\n"; };
  auto accepted = exchange("GET /a.txt HTTP/1.1\r\n" + headerLine(8190) + "\r\n");
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->body, "hello");

  auto client = connect();
  client->send("GET /a.txt HTTP/1.1\r\n" + headerLine(8191) + "\r\n");
  // One byte more and the server closes without writing anything, so readToEnd returns empty.
  EXPECT_EQ(client->readToEnd(), "");

  // The request line too: "GET /" + filler + " HTTP/1.1" CR LF
  std::string longTarget = "/" + std::string(8190 - 16, 'a');
  auto longLine = exchange("GET " + longTarget + " HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(longLine);
  // 404 only because the file does not exist; what matters is that the line was accepted.
  EXPECT_EQ(longLine->status, 404);
  auto tooLong = connect();
  tooLong->send("GET " + longTarget + "a HTTP/1.1\r\n\r\n");
  EXPECT_EQ(tooLong->readToEnd(), "");
}

TEST_F(HttpServerTest, AtMostOneHundredLinesBeforeTheBlankLine) {
  // Produces the request line plus count header lines: 99 gives 100 lines before the blank line
  // and is served, while 100 gives 101 and is refused silently.
  auto withHeaders = [](int count) {
    std::string request = "GET /a.txt HTTP/1.1\r\n";
    for (int i = 0; i < count; ++i) request += "X-" + std::to_string(i) + ": y\r\n";
    return request + "\r\n";
  };
  auto accepted = exchange(withHeaders(99));
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->body, "hello");
  auto client = connect();
  client->send(withHeaders(100));
  EXPECT_EQ(client->readToEnd(), "");
}

TEST_F(HttpServerTest, ExtraHeadersComeLastAndReplaceOwnOnes) {
  // A handler whose response is always the 3 bytes "abc" plus two extra headers, whatever the
  // method or path.
  class Tagged : public platform::HttpConnection {
   public:
    std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string&, const std::string&) override {
      class Response : public platform::HttpResponse {
       public:
        std::uint64_t contentLength() const override { return 3; }
        std::optional<std::size_t> readData(std::uint64_t offset, std::span<char> buffer) override {
          std::string_view body = "abc";
          // Copies the smaller of the buffer size and the bytes left after offset. For Range 1-1
          // the only byte served is "b".
          auto count = std::min<std::size_t>(buffer.size(), body.size() - offset);
          body.copy(buffer.data(), count, offset);
          return count;
        }
        HeaderMap* extraHeaders() override { return &headers; }
        // The lowercase "accept-ranges" takes the place of the server's own Accept-Ranges: the
        // five headers checked below hold no other one, so the names match regardless of case.
        HeaderMap headers{{"X-Tag", "1"}, {"accept-ranges", "none"}};
      };
      return std::make_shared<Response>();
    }
  };
  // Drops the server SetUp started so a new one can be started with this handler.
  server.reset();
  startServer({}, [] { return std::make_shared<Tagged>(); });
  auto response = exchange("GET /whatever HTTP/1.1\r\nRange: bytes=1-1\r\n\r\n");
  ASSERT_TRUE(response);
  // Server headers come first (Date, Content-Length, Content-Range), then the extra ones.
  ASSERT_EQ(response->headers.size(), 5u);
  EXPECT_EQ(response->headers[0].first, "Date");
  EXPECT_EQ(response->headers[1], std::make_pair(std::string("Content-Length"), std::string("1")));
  EXPECT_EQ(response->headers[2], std::make_pair(std::string("Content-Range"), std::string("bytes 1-1/3")));
  EXPECT_EQ(response->headers[3], std::make_pair(std::string("X-Tag"), std::string("1")));
  EXPECT_EQ(response->headers[4], std::make_pair(std::string("accept-ranges"), std::string("none")));
  EXPECT_EQ(response->body, "b");
}

TEST_F(HttpServerTest, UnreadableBodyClosesAfterWhatWasSent) {
  class Failing : public platform::HttpConnection {
   public:
    std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string&, const std::string&) override {
      class Response : public platform::HttpResponse {
       public:
        // Promises 1,000,000 bytes but can deliver only the first 200,000; past that, readData
        // fails.
        std::uint64_t contentLength() const override { return 1'000'000; }
        std::optional<std::size_t> readData(std::uint64_t offset, std::span<char> buffer) override {
          if (offset >= 200'000) return std::nullopt;  // as if the file went away
          auto count = std::min<std::size_t>(buffer.size(), 200'000 - offset);
          std::fill_n(buffer.begin(), count, 'z');
          return count;
        }
      };
      return std::make_shared<Response>();
    }
  };
  server.reset();
  startServer({}, [] { return std::make_shared<Failing>(); });
  auto client = connect();
  client->send("GET /x HTTP/1.1\r\n\r\n");
  // readToEnd returns once the server closes. Exactly 200,000 body bytes must have arrived: the
  // server sends what it read and then closes, with nothing padded or added.
  std::string all = client->readToEnd();
  auto bodyStart = all.find("\r\n\r\n");
  ASSERT_NE(bodyStart, std::string::npos);
  EXPECT_TRUE(all.starts_with("HTTP/1.1 200 OK\r\n"));
  // The 4 skipped bytes are the CR LF CR LF that ends the header block.
  EXPECT_EQ(all.size() - bodyStart - 4, 200'000u);
}

TEST_F(HttpServerTest, FileChangedAfterItsResponseWasMade) {
  // The handler makes the response, then the file shrinks or goes away before the body is sent.
  class Changing : public FileConnection {
   public:
    std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string& method,
                                                                  const std::string& path) override {
      // The base response is made before the file is changed, so the change lands between making
      // the response and sending its body.
      auto response = FileConnection::httpResponseForMethod(method, path);
      auto file = *filePathForURI(path);
      if (path.ends_with("shrinks")) std::filesystem::resize_file(file, 20000);
      if (path.ends_with("goes")) std::filesystem::remove(file);
      return response;
    }
  };
  struct Case {
    const char* name;
    const char* head;  // what the header block holds
    std::size_t bodyLength;
  };
  // A file that shrinks is found out only while its body goes; one that is gone, before the answer.
  const Case cases[] = {
      {"shrinks", "HTTP/1.1 200 OK\r\n", 20000},
      {"goes", "HTTP/1.1 500 Internal Server Error\r\n", 0},
  };
  server.reset();
  startServer({}, [] { return std::make_shared<Changing>(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its own 300,000-byte file.
    writeFile(root / c.name, digits(300000));
    auto client = connect();
    client->send(std::string("GET /") + c.name + " HTTP/1.1\r\n\r\n");
    std::string all = client->readToEnd();
    auto bodyStart = all.find("\r\n\r\n");
    ASSERT_NE(bodyStart, std::string::npos);
    EXPECT_TRUE(all.starts_with(c.head)) << all.substr(0, bodyStart);
    EXPECT_EQ(all.size() - bodyStart - 4, c.bodyLength);
  }
}

namespace {

// Uses up every descriptor of the process but `spare`, under a soft limit lowered for the purpose, and
// gives them all back at the end.
class DescriptorsUsedUp {
 public:
  explicit DescriptorsUsedUp(int spare) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    // The highest descriptor number now open is read from /proc/self/fd, which is Linux-specific.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    rlimit lowered = saved_;
    // The soft limit is set just above that highest number, with spare + 16 more slots. For
    // example, highest 9 and spare 2 give a limit of 28, so the loop below only has to open a
    // handful of files.
    lowered.rlim_cur = static_cast<rlim_t>(highest + 1 + spare + 16);
    setrlimit(RLIMIT_NOFILE, &lowered);
    // Opens /dev/null until open fails at the limit, taking every free number. O_CLOEXEC keeps
    // them out of any child process.
    for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(descriptor);
    // Closing the last spare ones leaves exactly spare numbers free.
    for (int i = 0; i < spare; ++i) {
      ::close(held_.back());
      held_.pop_back();
    }
  }
  // Closes everything still held and restores the saved limit.
  ~DescriptorsUsedUp() {
    for (int descriptor : held_) ::close(descriptor);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }
  // Copying is disabled, since two copies would close the same descriptors twice and restore the
  // limit twice.
  DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
  DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

int openSockets() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // read_symlink may fail for a descriptor that closed after it was listed; such entries are
    // simply not counted. procfs shows sockets as "socket:[inode]".
    auto target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.string().starts_with("socket:")) ++count;
  }
  return count;
}

// The server closes its end of a finished connection on its own thread, some time after the client has
// gone; a descriptor it frees then would be one more spare than the test counted on.
bool serverSocketsBackTo(int count) {
  // Polls for up to 5 seconds, yielding between reads of /proc.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (openSockets() > count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace

TEST_F(HttpServerTest, OutOfDescriptorsTheFileGets500NotAShort200) {
#if defined(__SANITIZE_ADDRESS__)
  // UBSan checks a dynamic type by writing its memory into a pipe of its own, which it cannot make here.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  // The sockets open while the server sits idle, its listening ones among them.
  const int listening = openSockets();
  // The first exchange lets the server open anything it creates only once, so those descriptors do
  // not come out of the two spares later.
  ASSERT_TRUE(exchange("GET /a.txt HTTP/1.1\r\n\r\n"));  // whatever the first answer opens once is open
  // Waits for the server's end of that exchange to close; otherwise one more descriptor would be
  // free than counted.
  ASSERT_TRUE(serverSocketsBackTo(listening));
  std::vector<std::string> lines;
  std::mutex mutex;
  // Server threads write to the log, so the collected lines are guarded by a mutex.
  platform::setLogSink([&](const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  });
  std::optional<HttpTestResponse> response;
  bool closed = false;
  {
    // The limit and the descriptors come back when this block ends, which is before any assertion
    // and before the last exchange.
    DescriptorsUsedUp used(2);  // the client's socket and the server's end of it
    auto client = connect();
    client->send("GET /a.txt HTTP/1.1\r\n\r\n");
    response = client->readResponse();
    closed = client->closedWithin(5s);
  }
  platform::setLogSink(nullptr);
  ASSERT_TRUE(response);
  // With no descriptor left for the file, the answer must be a complete 500 with an empty body and
  // a close, not a 200 that breaks off.
  EXPECT_EQ(response->status, 500);
  EXPECT_EQ(response->header("Content-Length"), "0");
  EXPECT_EQ(response->header("Connection"), "close");
  EXPECT_TRUE(closed);
  std::lock_guard lock(mutex);
  // A single log line, naming the file that could not be opened.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("a.txt"), std::string::npos) << lines[0];
  // Once descriptors are free again, the same file is served normally.
  EXPECT_EQ(exchange("GET /a.txt HTTP/1.1\r\n\r\n")->body, "hello");
}

TEST_F(HttpServerTest, SeveralLargeRangesOfAFile) {
  std::string large = digits(300000);
  writeFile(root / "large.bin", large);
  // Two large ranges out of order; the body must hold 0-99999 first, then 250000 to the end,
  // exactly.
  auto response = exchange("GET /large.bin HTTP/1.1\r\nRange: bytes=250000-,0-99999\r\n\r\n");
  ASSERT_TRUE(response);
  ASSERT_EQ(response->status, 206);
  std::string boundary =
      response->header("Content-Type")->substr(std::string("multipart/byteranges; boundary=").size());
  EXPECT_EQ(response->body, "\r\n--" + boundary + "\r\nContent-Range: bytes 0-99999/300000\r\n\r\n" +
                                large.substr(0, 100000) + "\r\n--" + boundary +
                                "\r\nContent-Range: bytes 250000-299999/300000\r\n\r\n" + large.substr(250000) +
                                "\r\n--" + boundary + "--\r\n");
}

TEST_F(HttpServerTest, HooksRunOnOneServerThread) {
  {
    // hookThreads is shared by every test in the process, so earlier ids are cleared first.
    std::lock_guard lock(http_test::hookThreads().mutex);
    http_test::hookThreads().ids.clear();
  }
  auto first = connect();
  auto second = connect("::1");
  for (int i = 0; i < 3; ++i) {
    first->send("GET /a.txt HTTP/1.1\r\n\r\n");
    second->send("GET /a.txt HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(first->readResponse());
    ASSERT_TRUE(second->readResponse());
  }
  std::lock_guard lock(http_test::hookThreads().mutex);
  // Every handler call, for two connections over IPv4 and IPv6, ran on one thread that is not the
  // test's thread.
  ASSERT_EQ(http_test::hookThreads().ids.size(), 1u);
  EXPECT_NE(*http_test::hookThreads().ids.begin(), std::this_thread::get_id());
}

TEST_F(HttpServerTest, StalledClientsDoNotHoldUpOthers) {
  // 16 MiB is more than the socket buffers hold, so the server cannot finish writing to a client
  // that does not read.
  std::string large = digits(16 * 1024 * 1024);
  writeFile(root / "large.bin", large);
  auto silent = connect();
  // Stops in the middle of a header line and never completes it.
  silent->send("GET /a.txt HTTP/1.1\r\nHost:");
  auto notReading = connect();
  notReading->send("GET /large.bin HTTP/1.1\r\n\r\n");
  // A third client must still be answered while the other two stall.
  auto response = exchange("GET /a.txt HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "hello");
}

TEST_F(HttpServerTest, ClientsLeavingMidBodyDoNotStopTheServer) {
  writeFile(root / "large.bin", digits(16 * 1024 * 1024));
  for (int i = 0; i < 3; ++i) {
    // Each client asks for the 16 MiB file twice, then disconnects while the server is still
    // writing.
    auto leaving = connect();
    leaving->send("GET /large.bin HTTP/1.1\r\n\r\nGET /large.bin HTTP/1.1\r\n\r\n");
    ASSERT_FALSE(leaving->closedWithin(5s));  // the first bytes came
    leaving.reset();                          // gone with most of the body unread
  }
  // The server must still answer after the clients went away while it was writing.
  auto response = exchange("GET /a.txt HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "hello");
}

// Security: one host on the network cannot take every descriptor and lock the web view out.
TEST_F(HttpServerTest, SecurityEachPeerAddressHasAtMost256ConnectionsOpen) {
  std::vector<std::unique_ptr<HttpTestClient>> held;
  // 256 connections, all from 127.0.0.1.
  for (int i = 0; i < 256; ++i) held.push_back(connect());
  // Connections are taken in order: the last one answered, all of them are open on the server.
  held.back()->send("GET /a.txt HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(held.back()->readResponse());

  std::vector<std::string> lines;
  std::mutex mutex;
  platform::setLogSink([&](const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  });
  // The 257th and 258th connections are closed straight away.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(connect()->closedWithin(5s)) << i;
  EXPECT_EQ(exchange("GET /a.txt HTTP/1.1\r\n\r\n"), std::nullopt);
  // ::1 counts as a different peer address, so it is not affected by the limit.
  auto other = connect("::1");
  other->send("GET /a.txt HTTP/1.1\r\n\r\n");
  EXPECT_TRUE(other->readResponse()) << "another address is served all the same";
  platform::setLogSink(nullptr);
  {
    std::lock_guard lock(mutex);
    // Logged once, not once per refused connection.
    ASSERT_EQ(lines.size(), 1u) << "once for the run of refusals";
    EXPECT_NE(lines[0].find("127.0.0.1"), std::string::npos) << lines[0];
  }

  // A connection gone gives its place back, once the server has seen it go.
  held.front().reset();
  std::optional<HttpTestResponse> again;
  // Retries for up to 5 seconds, since the freed place comes back only after the server notices
  // the close.
  for (auto deadline = std::chrono::steady_clock::now() + 5s; !again && std::chrono::steady_clock::now() < deadline;) {
    again = exchange("GET /a.txt HTTP/1.1\r\n\r\n");
  }
  EXPECT_TRUE(again);
}

TEST(HttpServerPort, PortZeroReportsTheSystemsChoice) {
  HttpServer server;
  // Port 0 is reported until start succeeds.
  EXPECT_EQ(server.listeningPort(), 0);
  // start returns an empty optional on success and an error otherwise.
  ASSERT_FALSE(server.start());
  EXPECT_NE(server.listeningPort(), 0);
  // The chosen port must accept connections on both loopback families.
  for (const char* address : {"127.0.0.1", "::1"}) {
    HttpTestClient client(address, server.listeningPort());
    EXPECT_TRUE(client.connected()) << address;
  }
}

TEST(HttpServerPort, APortAlreadyTakenFailsTheStart) {
  HttpServer first;
  ASSERT_FALSE(first.start());
  HttpServer second;
  second.setPort(first.listeningPort());
  auto error = second.start();
  ASSERT_TRUE(error);
  EXPECT_NE(error->code, 0);
  // The error names the port it could not bind, and a failed start leaves the reported port at 0.
  EXPECT_NE(error->description.find(std::to_string(first.listeningPort())), std::string::npos) << error->description;
  EXPECT_EQ(second.listeningPort(), 0);
}

TEST(HttpServerPort, TheSetPortIsUsed) {
  std::uint16_t port = 0;
  {
    // The probe finds a free port and gives it back when destroyed at the end of this block, so
    // setPort can reuse it.
    HttpServer probe;
    ASSERT_FALSE(probe.start());
    port = probe.listeningPort();
  }
  HttpServer server;
  server.setPort(port);
  auto error = server.start();
  ASSERT_FALSE(error) << error->description;
  EXPECT_EQ(server.listeningPort(), port);
}

// Time-outs: short ones through the constructor, so these take a fraction of a second.
class HttpServerTimeoutTest : public ServerFixture {
 protected:
  // No server starts here; each test starts one with its own time-outs.
  void SetUp() override { writeFile(root / "a.txt", "hello"); }
};

TEST_F(HttpServerTimeoutTest, SilentClientIsClosedAfterTheLineTimeOut) {
  startServer({.line = 300ms, .write = 30s});
  auto silent = connect();
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(silent->closedWithin(5s));
  // 250 ms leaves some slack below the 300 ms time-out.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);

  auto halfway = connect();
  halfway->send("GET /a.txt HTTP/1.1\r\nHost: x");
  // A request cut off in mid-line is also timed out, with nothing written back.
  EXPECT_EQ(halfway->readToEnd(), "");

  // After a response the next request's first line has the same time.
  auto kept = connect();
  kept->send("GET /a.txt HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(kept->readResponse());
  // After the response, a kept connection that sends nothing is closed by the same line time-out.
  EXPECT_TRUE(kept->closedWithin(5s));
}

TEST_F(HttpServerTimeoutTest, TheTimeOutIsPerLine) {
  startServer({.line = 1000ms, .write = 30s});
  auto client = connect();
  for (const char* line : {"GET /a.txt HTTP/1.1\r\n", "A: 1\r\n", "B: 2\r\n", "C: 3\r\n", "D: 4\r\n", "\r\n"}) {
    std::this_thread::sleep_for(250ms);
    ASSERT_TRUE(client->send(line));
  }
  auto response = client->readResponse();
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "hello");
}

namespace {

// Answers far more than the socket buffers hold: "/header" in its header block, "/memory" in a body
// read piece by piece, any other target from the file under the root, which the kernel sends.
class BigAnswers : public FileConnection {
 public:
  std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string& method,
                                                                const std::string& path) override {
    if (path != "/header" && path != "/memory") return FileConnection::httpResponseForMethod(method, path);
    class Response : public platform::HttpResponse {
     public:
      explicit Response(bool bigHeader) {
        // kLength is 16 << 20 = 16,777,216, so this single header value alone is 16 MiB.
        if (bigHeader) headers["X-Big"] = std::string(kLength, 'h');
      }
      std::uint64_t contentLength() const override { return kLength; }
      // Fills the whole buffer with 'b' whatever the offset and never fails.
      std::optional<std::size_t> readData(std::uint64_t, std::span<char> buffer) override {
        std::fill(buffer.begin(), buffer.end(), 'b');
        return buffer.size();
      }
      HeaderMap* extraHeaders() override { return &headers; }
      HeaderMap headers;
    };
    return std::make_shared<Response>(path == "/header");
  }

  static constexpr std::size_t kLength = 16 << 20;
};

class HttpServerWriteTimeoutTest : public HttpServerTimeoutTest {
 protected:
  // Replaces the base SetUp, so only big.bin, 16 MiB of 'f', exists under the root.
  void SetUp() override { writeFile(root / "big.bin", std::string(BigAnswers::kLength, 'f')); }
  // Hides the base startServer. Resetting first lets each case's server replace the one before it.
  void startServer(HttpServerTimeouts timeouts) {
    server.reset();
    ServerFixture::startServer(timeouts, [] { return std::make_shared<BigAnswers>(); });
  }
};

}  // namespace

TEST_F(HttpServerWriteTimeoutTest, TheHeaderBlockHasTheWriteTimeOutTheBodyMustKeepMoving) {
  struct Case {
    const char* title;
    const char* target;
    HttpServerTimeouts timeouts;
    bool whole;
  };
  // With 200 ms for writes and a client that reads nothing for 700 ms, an unsent header block is
  // dropped, yet a body under only the write time-out arrives whole. A 200 ms bodyProgress drops
  // the body both from memory and from a file.
  const Case cases[] = {
      {"header block", "/header", {.line = 30s, .write = 200ms}, false},
      {"body, write time-out only", "/memory", {.line = 30s, .write = 200ms}, true},
      {"body from memory", "/memory", {.line = 30s, .write = 30s, .bodyProgress = 200ms}, false},
      {"body from a file", "/big.bin", {.line = 30s, .write = 30s, .bodyProgress = 200ms}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    startServer(c.timeouts);
    auto client = connect();
    client->send(std::string("GET ") + c.target + " HTTP/1.1\r\n\r\n");
    std::this_thread::sleep_for(700ms);  // not reading, longer than the time-out
    auto response = client->readResponse();
    // A complete 16 MiB body arrives only in the case marked whole.
    EXPECT_EQ(response.has_value(), c.whole);
    if (response) {
      EXPECT_EQ(response->body.size(), BigAnswers::kLength);
    }
  }
}

TEST_F(HttpServerWriteTimeoutTest, ABodyThatKeepsMovingMayTakeLongerThanItsTimeOut) {
  for (const char* target : {"/memory", "/big.bin"}) {
    SCOPED_TRACE(target);
    startServer({.line = 30s, .write = 30s, .bodyProgress = 600ms});
    auto client = connect();
    client->send(std::string("GET ") + target + " HTTP/1.1\r\n\r\n");
    // A reader that takes longer than the time-out over the body but never pauses nearly as long: 12 MiB
    // in about a second.
    for (int i = 0; i < 24; ++i) {
      std::this_thread::sleep_for(40ms);
      // 24 reads of 512 KiB every 40 ms take 12 MiB in about a second, longer than 600 ms overall,
      // with every pause far shorter.
      ASSERT_TRUE(client->receive(512 << 10));
    }
    // The remaining 4 MiB are read here.
    auto response = client->readResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body.size(), BigAnswers::kLength);
  }
}

TEST(HttpServerTimeouts, Defaults) {
  const HttpServerTimeouts defaults;
  EXPECT_EQ(defaults.line, 30s);
  EXPECT_EQ(defaults.write, 30s);
  EXPECT_EQ(defaults.bodyProgress, 60s);
}
