/*
 * Checks how HttpPathMapping::filePath turns a request target into a file path under a document
 * root, and how underRoot joins a path onto a root. The fixture builds a temporary folder whose
 * "www" subfolder is the root. That root holds index files, a folder named like an index file and
 * an empty folder, while beside it lie files named "secret" that no target may reach. Tests
 * compare the result with the root's text plus a relative part, or expect no path at all. One test
 * builds tens of thousands of targets from pieces and checks that each result stays under the root
 * and holds no NUL byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/http/HttpPathMapping.h"
#include "tests/support/TempDir.h"

using platform::HttpPathMapping;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class HttpPathMappingTest : public testing::Test {
 protected:
  // The tree is built in the constructor, so each test gets a fresh copy in its own TempDir;
  // "both" holds both index names, so "/both/" shows that index.html is chosen first.
  HttpPathMappingTest() {
    writeFile(root / "index.html", "<html>");
    writeFile(root / "sub" / "index.htm", "<html>");
    writeFile(root / "both" / "index.html", "<html>");
    writeFile(root / "both" / "index.htm", "<html>");
    // A folder named index.html: "/dirindex/" maps to index.htm, so a folder is not taken as the
    // index file.
    std::filesystem::create_directories(root / "dirindex" / "index.html");
    writeFile(root / "dirindex" / "index.htm", "<html>");
    std::filesystem::create_directories(root / "empty");
    writeFile(root / "js" / "main.js", "1;");
    // The secrets lie outside the root; "wwwx" starts with the root's name, so reaching it tests
    // that the root check ends at a separator.
    writeFile(outside / "secret", "secret");
    writeFile(outside / "wwwx" / "secret", "secret");
  }

  std::optional<std::string> map(const std::string& target) const {
    return HttpPathMapping::filePath(rootText(), target);
  }
  // The root is passed as text, and expected paths are built from it by plain concatenation in
  // under(), so mapping must give them back in exactly that form.
  std::string rootText() const { return (outside / "www").string(); }
  std::string under(const std::string& rest) const { return rootText() + "/" + rest; }

  // outside is declared before root so that the TempDir exists when root is initialised from it.
  TempDir outside;
  std::filesystem::path root = outside / "www";
};

}  // namespace

TEST_F(HttpPathMappingTest, TargetsUnderTheRoot) {
  struct Case {
    const char* target;
    std::string path;
  };
  // Query and fragment are dropped even when they hold "/../", escapes are decoded, and
  // absolute-form and "//host" targets keep only their path. Dot segments and doubled slashes
  // collapse, and "/missing.txt" still maps, so a path does not require the file to exist.
  const Case cases[] = {
      {"/", under("index.html")},
      {"/sub/", under("sub/index.htm")},
      {"/sub", under("sub/index.htm")},
      {"/both/", under("both/index.html")},
      {"/dirindex/", under("dirindex/index.htm")},
      {"/js/main.js", under("js/main.js")},
      {"/index.html?query=1&b=/../x#fragment", under("index.html")},
      {"/ind%65x.html", under("index.html")},
      {"/%69ndex%2Ehtml", under("index.html")},
      {"/missing.txt", under("missing.txt")},
      {"http://127.0.0.1:8080/js/main.js", under("js/main.js")},
      {"//host/js/main.js", under("js/main.js")},
      {"/./js/../js//main.js", under("js/main.js")},
      {"/a%20b", under("a b")},
      // Bytes that clients leave unescaped in paths name files as they stand.
      {"/sprite[1].png", under("sprite[1].png")},
      {"/a|b", under("a|b")},
      {"/{x}^`\"<>", under("{x}^`\"<>")},
      {"/%5B1%5D[2]", under("[1][2]")},
      {"http://[::1]:8080/js/main[1].js", under("js/main[1].js")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map(c.target), c.path) << c.target;
  }
}

TEST_F(HttpPathMappingTest, NoPath) {
  // Each maps to nothing: a folder without an index, "/." naming the root itself, an empty target,
  // truncated or non-hex escapes, raw bytes at or below a blank, DEL or above 0x7f, and an
  // authority with no path.
  for (const char* target : {
           "/empty/",      // folder without an index file
           "/.",           // the root itself, not the root followed by "/"
           "",             //
           "/%zz",         // broken escapes
           "/%4",          //
           "/%",           //
           "/a b",         // blanks and control bytes
           "/a\tb",        //
           "/a\x01",       //
           "/a\x7f",       //
           "/\xc3\xbc",    // raw non-ASCII
           "http://host",  // no path at all
       }) {
    EXPECT_FALSE(map(target)) << target;
  }
}

// Security: whatever the target holds, the mapping never leaves the document root.
TEST_F(HttpPathMappingTest, SecurityTraversalAttemptsGiveNoPath) {
  // Escaped dots and slashes decode into dot segments and separators and still fail; an escaped
  // NUL fails wherever it stands.
  for (const char* target : {
           "/../secret",
           "/..",
           "/../",
           "/a/../../secret",
           "/%2e%2e/secret",
           "/%2E%2E%2Fsecret",
           "/js/..%2f..%2fsecret",
           "/.%2e/secret",
           "/%2e%2e%2f%2e%2e%2f%2e%2e%2fetc%2fpasswd",
           "/../wwwx/secret",  // a sibling whose name starts with the root's
           "/%00/index.html",  // NUL bytes would cut the path short
           "/index.html%00.png",
           "http://host/../secret",
       }) {
    EXPECT_FALSE(map(target)) << target;
  }
}

TEST_F(HttpPathMappingTest, SecurityBackslashesAndDoubleEscapesStayInside) {
  // A backslash, raw or escaped, is an ordinary file-name byte here, and a double escape decodes only once.
  EXPECT_EQ(map("/..%5c..%5csecret"), under("..\\..\\secret"));
  EXPECT_EQ(map("/..\\secret"), under("..\\secret"));
  // "%252e" decodes once to "%2e", which is kept literally as part of a file name.
  EXPECT_EQ(map("/%252e%252e/secret"), under("%2e%2e/secret"));
}

TEST_F(HttpPathMappingTest, SecurityNoCombinationOfPiecesLeavesTheRoot) {
  // Thirteen pieces mixing dot segments, escaped dots, slashes, backslashes, NUL, a query start
  // and "[".
  const std::vector<std::string> pieces = {"/",   "..", "%2e",   "%2E%2e", ".",  "%2f", "%5c",
                                           "%00", "a",  "%2F..", "?/",     "\\", "["};
  const std::string prefix = rootText() + "/";
  std::vector<std::string> targets = {""};
  // Each round appends every piece to every target so far and keeps the old ones, so the list
  // grows by a factor of 14: 1, 14, 196, 2744, 38416, with repeats where pieces join into the same
  // string.
  for (int depth = 0; depth < 4; ++depth) {
    std::vector<std::string> longer;
    for (const auto& target : targets) {
      for (const auto& piece : pieces) longer.push_back(target + piece);
    }
    targets.insert(targets.end(), longer.begin(), longer.end());
  }
  for (const auto& target : targets) {
    auto path = map("/" + target);
    // A target that maps to nothing passes; only a returned path must lie under the root.
    if (path) {
      EXPECT_TRUE(path->starts_with(prefix)) << target << " -> " << *path;
      EXPECT_EQ(path->find('\0'), std::string::npos) << target;
    }
  }
}

// The root is normalised as well: a trailing slash or "." segment vanishes, joining "/" yields the
// root with a slash, and "/../www2/a" lands in a sibling, so no path.
TEST(HttpPathMappingUnderRoot, RootIsNormalisedToo) {
  EXPECT_EQ(HttpPathMapping::underRoot("/srv/www/", "/a"), "/srv/www/a");
  EXPECT_EQ(HttpPathMapping::underRoot("/srv/./www", "/"), "/srv/www/");
  EXPECT_FALSE(HttpPathMapping::underRoot("/srv/www", "/../www2/a"));
}
