// libFuzzer target: whatever a client sends, through the server's real connection code (line reading,
// parsing, the server's own answers, the path mapping, ranges, file bodies and keep-alive) over a
// socket pair. Build and run with build.sh in this folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/http/HttpFileResponse.h"
#include "platform/http/HttpServerConnection.h"

namespace {

namespace asio = boost::asio;

// A document root with a small page, a folder with an index and a file large enough for several pieces.
const std::string& documentRoot() {
  static const std::string root = [] {
    char pattern[] = "/tmp/gamehost-fuzz-XXXXXX";
    std::string path = mkdtemp(pattern);
    std::filesystem::create_directories(path + "/sub");
    std::ofstream(path + "/index.html") << "<html>fuzz</html>";
    std::ofstream(path + "/sub/index.htm") << "<html>sub</html>";
    std::ofstream(path + "/empty.txt");
    std::ofstream big(path + "/big.bin", std::ios::binary);
    for (int i = 0; i < 300000; ++i) big.put(static_cast<char>('a' + i % 26));
    return path;
  }();
  // Registered after the root was made, so it runs before the root's text is destroyed.
  static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(documentRoot()); }) == 0;
  (void)removedAtExit;
  return root;
}

class FuzzConnection : public platform::HttpConnection {
 public:
  std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string&, const std::string& path) override {
    auto file = filePathForURI(path);
    return file ? platform::HttpFileResponse::create(*file) : nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // As on the server's thread: a peer gone mid-body fails sendfile with EPIPE instead of a signal.
  signal(SIGPIPE, SIG_IGN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
  int client = pair[1];
  fcntl(client, F_SETFL, O_NONBLOCK);

  asio::io_context io(1);
  auto strand = asio::make_strand(io);
  asio::ip::tcp::socket socket(strand);
  socket.assign(asio::ip::tcp::v4(), pair[0]);
  auto handler = std::make_shared<FuzzConnection>();
  handler->setDocumentRoot(documentRoot());
  auto connection =
      std::make_shared<platform::HttpServerConnection>(std::move(socket), handler, platform::HttpServerTimeouts{});
  asio::post(strand, [connection] { connection->start(); });
  connection.reset();

  // Feed the input, read everything back, until the server has closed and nothing is left to run.
  std::size_t sent = 0;
  bool shutDown = false;
  bool ended = false;
  char sink[65536];
  while (!(ended && io.stopped())) {
    io.poll();
    if (sent < size) {
      ssize_t count = send(client, data + sent, size - sent, MSG_NOSIGNAL);
      if (count > 0) sent += static_cast<std::size_t>(count);
      if (count < 0 && errno != EAGAIN) sent = size;
    } else if (!shutDown) {
      shutdown(client, SHUT_WR);
      shutDown = true;
    }
    while (!ended) {
      ssize_t count = recv(client, sink, sizeof sink, 0);
      if (count > 0) continue;
      if (count == 0 || errno != EAGAIN) ended = true;
      break;
    }
    if (ended && sent < size) sent = size;
  }
  close(client);
  return 0;
}
