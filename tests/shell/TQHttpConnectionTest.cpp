/*
 * Checks the game's connection class against a real server listening on 127.0.0.1. GameServerTest
 * starts an HttpServer whose connections are TQHttpConnection over a chosen document root, and
 * sends each request as raw text through a fresh test client. GameFolderTest lays out a game
 * folder with pages, scripts, an empty folder, a dangling link and a file one level above the
 * root. It then checks index pages, content types, escaped targets, not-found answers, traversal
 * targets, HEAD and byte ranges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/http/HttpServer.h"
#include "shell/TQHttpConnection.h"
#include "shell/TQHttpResponse.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TempDir.h"

namespace gamehost {

using testing_support::HttpTestClient;
using testing_support::HttpTestResponse;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// The game folder served by the game's own handler over a real socket.
class GameServerTest : public testing::Test {
 protected:
  // Each call builds a new server and replaces any earlier one. start() returns an error only on
  // failure. An ASSERT inside this void helper ends the helper, not the calling test.
  void serve(const std::filesystem::path& root) {
    server = std::make_unique<platform::HttpServer>();
    server->setConnectionClass<TQHttpConnection>();
    server->setDocumentRoot(root);
    auto error = server->start();
    ASSERT_FALSE(error) << error->description;
  }

  // `extra` must be whole header lines, each ending in CRLF, because the last CRLF here closes the
  // header block. For HEAD the client is told to expect no body. When no response can be read, the
  // failure is recorded and an empty response is returned, so the checks that follow still run.
  HttpTestResponse get(const std::string& target, const std::string& extra = "", const std::string& method = "GET") {
    HttpTestClient client("127.0.0.1", server->listeningPort());
    client.send(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n");
    auto response = client.readResponse(method == "HEAD");
    EXPECT_TRUE(response) << target;
    return response.value_or(HttpTestResponse{});
  }

  // Tests serve folder/"game", so files written straight into folder lie outside the served root.
  TempDir folder;
  std::unique_ptr<platform::HttpServer> server;
};

class GameFolderTest : public GameServerTest {
 protected:
  // secret.txt sits one level above the served root and is the target the traversal test tries to
  // reach. PAGE.HTM and page.htm differ only in case and hold different bodies, so each lookup
  // shows which file was read.
  void SetUp() override {
    writeFile(folder / "game" / "index.html", "<html>game</html>");
    writeFile(folder / "game" / "js" / "main.js", "main();");
    writeFile(folder / "game" / "PAGE.HTM", "<html>upper</html>");
    writeFile(folder / "game" / "page.htm", "<html>lower</html>");
    writeFile(folder / "game" / "level.html.json", "{}");
    writeFile(folder / "game" / "only-htm" / "index.htm", "<html>htm</html>");
    std::filesystem::create_directories(folder / "game" / "empty");
    // The link "dangling" points at "gone", which is never created.
    std::filesystem::create_symlink(folder / "game" / "gone", folder / "game" / "dangling");
    writeFile(folder / "secret.txt", "secret");
    serve(folder / "game");
  }
};

}  // namespace

TEST_F(GameFolderTest, RootIsTheIndexPageAsHtml) {
  // A bare "/" is answered with index.html's content.
  auto response = get("/");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "<html>game</html>");
  EXPECT_EQ(response.header("Content-Type"), "text/html");
  // The extra header comes after the server's own.
  EXPECT_EQ(response.headers.back(), std::make_pair(std::string("Content-Type"), std::string("text/html")));
}

TEST_F(GameFolderTest, FolderWithOnlyIndexHtm) {
  // The folder has only index.htm, and it is served both with and without the trailing slash.
  for (const char* target : {"/only-htm/", "/only-htm"}) {
    auto response = get(target);
    EXPECT_EQ(response.body, "<html>htm</html>") << target;
    EXPECT_EQ(response.header("Content-Type"), "text/html") << target;
  }
}

// Module scripts and WebAssembly streaming need the standard type; the system's table gives it.
TEST_F(GameFolderTest, ContentTypeOfTheFileNameAndTextHtmlForPathsHoldingDotHtm) {
  struct Case {
    const char* target;
    std::optional<std::string> contentType;
  };
  // std::nullopt expects the Content-Type header to be absent altogether, since header() returns
  // an optional. /level.html.json is JSON but is expected as text/html.
  const Case cases[] = {
      {"/js/main.js", "text/javascript"}, {"/js/module.mjs", "text/javascript"}, {"/game.wasm", "application/wasm"},
      {"/img/a.png", "image/png"},        {"/data.unknownext", std::nullopt},    {"/LICENSE", std::nullopt},
      {"/PAGE.HTM", std::nullopt},  // compared case-sensitively, by the rule and by the table
      {"/page.htm", "text/html"},         {"/level.html.json", "text/html"},  // anywhere in the path
  };
  // Only the files SetUp does not already write are created here. main.js, PAGE.HTM, page.htm and
  // level.html.json already exist.
  for (const char* name : {"js/module.mjs", "game.wasm", "img/a.png", "data.unknownext", "LICENSE"}) {
    writeFile(folder / "game" / name, "x");
  }
  for (const auto& c : cases) {
    auto response = get(c.target);
    EXPECT_EQ(response.status, 200) << c.target;
    EXPECT_EQ(response.header("Content-Type"), c.contentType) << c.target;
  }
}

TEST_F(GameFolderTest, QueryAndEscapedLettersServeTheFile) {
  // The query, including its "/../", and the fragment play no part in the lookup. %65 decodes to
  // "e" and %69 to "i", so all three targets name index.html.
  for (const char* target : {"/index.html?v=3&x=/../y", "/ind%65x.html", "/%69ndex.html#top"}) {
    auto response = get(target);
    EXPECT_EQ(response.status, 200) << target;
    EXPECT_EQ(response.body, "<html>game</html>") << target;
  }
}

// WebKitGTK leaves "[", "]" and "|" unescaped in a path; other clients "{", "}" or "^".
TEST_F(GameFolderTest, FileNamesWithBytesThatClientsLeaveUnescaped) {
  // Each file's body is its own name, so the body check proves the right file was read.
  for (const char* name : {"sprite[1].png", "a|b.png", "{x}^.png"}) {
    writeFile(folder / "game" / "img" / name, name);
    auto response = get(std::string("/img/") + name);
    EXPECT_EQ(response.status, 200) << name;
    EXPECT_EQ(response.body, name);
  }
}

TEST_F(GameFolderTest, NotFound) {
  // An empty folder, a dangling link and a folder without an index page all count as missing. Each
  // gets a 404 with a zero length and no type.
  for (const char* target : {"/missing.js", "/empty/", "/empty", "/dangling", "/js/"}) {
    auto response = get(target);
    EXPECT_EQ(response.status, 404) << target;
    EXPECT_EQ(response.header("Content-Length"), "0") << target;
    EXPECT_FALSE(response.header("Content-Type")) << target;
  }
}

// Security: nothing outside the game folder is served, however the target spells it.
TEST_F(GameFolderTest, SecurityTraversalAttemptsAreNotFound) {
  // The targets cover plain and percent-encoded dots and slashes, backslashes written raw and as
  // %5c, NUL bytes and an absolute-form target. The body is checked for "secret" as well as the
  // status, so the file's text may appear in no answer at all.
  for (const char* target : {
           "/../secret.txt",
           "/js/../../secret.txt",
           "/%2e%2e/secret.txt",
           "/%2E%2E%2Fsecret.txt",
           "/js/..%2f..%2fsecret.txt",
           "/..%5csecret.txt",
           "/%00/../secret.txt",
           "/index.html%00",
           "http://127.0.0.1/../secret.txt",
           "/..\\secret.txt",
       }) {
    auto response = get(target);
    EXPECT_EQ(response.status, 404) << target;
    EXPECT_EQ(response.body.find("secret"), std::string::npos) << target;
  }
}

TEST_F(GameFolderTest, HeadOfAPage) {
  auto response = get("/page.htm", "", "HEAD");
  EXPECT_EQ(response.status, 200);
  // "<html>lower</html>" is 18 bytes. HEAD reports that length without sending a body.
  EXPECT_EQ(response.header("Content-Length"), "18");
  EXPECT_EQ(response.header("Content-Type"), "text/html");
}

TEST_F(GameFolderTest, RangesOfAPageKeepTheHtmlType) {
  // index.html holds "<html>game</html>", 17 bytes, so bytes 0 to 5 are "<html>" and the total in
  // Content-Range is 17.
  auto single = get("/index.html", "Range: bytes=0-5\r\n");
  EXPECT_EQ(single.status, 206);
  EXPECT_EQ(single.body, "<html>");
  EXPECT_EQ(single.header("Content-Range"), "bytes 0-5/17");
  EXPECT_EQ(single.header("Content-Type"), "text/html");

  // The handler's header replaces even the multipart type, as the extra headers always do.
  auto several = get("/index.html", "Range: bytes=0-0,2-2\r\n");
  EXPECT_EQ(several.status, 206);
  EXPECT_EQ(several.header("Content-Type"), "text/html");
  EXPECT_NE(several.body.find("Content-Range: bytes 2-2/17"), std::string::npos);
}

TEST_F(GameFolderTest, RangesOfAScriptCarryItsTypeInEachPart) {
  // main.js holds "main();", 7 bytes, so byte 0 is "m" and byte 2 is "i".
  auto single = get("/js/main.js", "Range: bytes=0-3\r\n");
  EXPECT_EQ(single.status, 206);
  EXPECT_EQ(single.header("Content-Type"), "text/javascript");

  auto several = get("/js/main.js", "Range: bytes=0-0,2-2\r\n");
  EXPECT_EQ(several.status, 206);
  // A script's type is not forced in the top-level header, so the multipart type stays there. Each
  // part carries text/javascript instead.
  EXPECT_TRUE(several.header("Content-Type").value_or("").starts_with("multipart/byteranges; boundary="));
  EXPECT_NE(several.body.find("\r\nContent-Type: text/javascript\r\nContent-Range: bytes 0-0/7\r\n\r\nm"),
            std::string::npos);
  EXPECT_NE(several.body.find("\r\nContent-Type: text/javascript\r\nContent-Range: bytes 2-2/7\r\n\r\ni"),
            std::string::npos);
}

TEST_F(GameServerTest, TheFolderPathCountsForDotHtm) {
  // The root folder's own name contains ".htm", so even a .js file below it is given text/html.
  writeFile(folder / "site.htm" / "js" / "main.js", "main();");
  serve(folder / "site.htm");
  EXPECT_EQ(get("/js/main.js").header("Content-Type"), "text/html");
}

TEST(TQHttpResponse, HeaderMapIsMadeEmptyOnFirstReadAndReplaceable) {
  TempDir folder;
  writeFile(folder / "f.bin", "12345");
  auto response = TQHttpResponse::create((folder / "f.bin").string());
  ASSERT_TRUE(response);
  EXPECT_EQ(response->contentLength(), 5u);
  EXPECT_TRUE(response->httpHeaders().empty());
  response->httpHeaders()["A"] = "1";
  EXPECT_EQ(response->extraHeaders(), &response->httpHeaders());
  response->setHttpHeaders({{"B", "2"}});
  EXPECT_EQ(response->httpHeaders(), (platform::HttpResponse::HeaderMap{{"B", "2"}}));
  // create returns nothing for a missing file, and contentLength comes from the file's size, 5 for
  // "12345". httpHeaders() hands out a map that starts empty and can be written through.
  // extraHeaders() points at that same map, so entries added through either reach the same
  // headers. setHttpHeaders replaces the whole map rather than merging, which is why only B
  // remains.
  EXPECT_FALSE(TQHttpResponse::create((folder / "missing").string()));
}

}  // namespace gamehost
