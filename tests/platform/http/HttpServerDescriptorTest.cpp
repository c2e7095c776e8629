#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/http/HttpServer.h"
#include "tests/support/TempDir.h"

// The program starts helper processes (the web view's) after the server is listening; a socket they
// inherit keeps the port taken after the program has ended.
TEST(HttpServerDescriptors, ListeningSocketsAreNotInheritedByChildProcesses) {
  testing_support::TempDir root;
  platform::HttpServer server;
  server.setDocumentRoot(root.path());
  ASSERT_FALSE(server.start());

  int sockets = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int descriptor = std::stoi(entry.path().filename().string());
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
    int listening = 0;
    socklen_t length = sizeof listening;
    if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
    ++sockets;
    EXPECT_TRUE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC) << "descriptor " << descriptor;
  }
  EXPECT_GE(sockets, 1);
}
