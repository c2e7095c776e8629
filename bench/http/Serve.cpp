// Serves one folder with the game host's HTTP server and request handler, until SIGINT or SIGTERM.
//   gamehost-serve --root DIR [--port N] [--type _http._tcp.]
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/http/HttpServer.h"
#include "shell/TQHttpConnection.h"

int main(int argc, char** argv) {
  std::string root = ".";
  long port = 0;
  std::string type;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view option = argv[i];
    if (option == "--root") {
      root = argv[i + 1];
    } else if (option == "--port") {
      port = std::strtol(argv[i + 1], nullptr, 10);
    } else if (option == "--type") {
      type = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: %s --root DIR [--port N] [--type SERVICE-TYPE]\n", argv[0]);
      return 2;
    }
  }

  // Blocked before the server's thread starts, so that only sigwait below takes them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  platform::HttpServer server;
  server.setType(type);
  server.setConnectionClass<gamehost::TQHttpConnection>();
  server.setDocumentRoot(root);
  if (port > 0) server.setPort(static_cast<std::uint16_t>(port & 0xFFFF));
  if (auto error = server.start()) {
    std::fprintf(stderr, "%s\n", error->description.c_str());
    return 1;
  }
  std::printf("serving %s on port %u %s\n", root.c_str(), server.listeningPort(),
              server.publishedName().value_or("").c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  return 0;
}
