/*
 * Shared helpers for the HTTP server tests. ServerFixture builds a server over a temporary
 * document root with a given connection factory and time-outs, then opens HttpTestClient
 * connections to the port the server reports. FileConnection is the default handler: it serves
 * regular files and records the threads it runs on in hookThreads.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/http/HttpConnection.h"
#include "platform/http/HttpFileResponse.h"
#include "platform/http/HttpServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TempDir.h"

namespace http_test {

// The threads the hooks ran on.
struct HookThreads {
  std::mutex mutex;
  std::set<std::thread::id> ids;
};

inline HookThreads& hookThreads() {
  // One instance shared by every test in the process; callers lock its mutex around each use.
  static HookThreads threads;
  return threads;
}

// Serves the files under the document root, as a handler built on the platform alone would.
class FileConnection : public platform::HttpConnection {
 public:
  std::shared_ptr<platform::HttpResponse> httpResponseForMethod(const std::string&, const std::string& path) override {
    {
      std::lock_guard lock(hookThreads().mutex);
      hookThreads().ids.insert(std::this_thread::get_id());
    }
    auto file = filePathForURI(path);
    std::error_code error;
    // Paths that map to no file, or to something other than a regular file, get nullptr. The
    // error_code overload keeps is_regular_file from throwing.
    if (!file || !std::filesystem::is_regular_file(*file, error)) return nullptr;
    return platform::HttpFileResponse::create(*file);
  }
};

// A server on a temporary document root, and clients for it.
class ServerFixture : public testing::Test {
 protected:
  void startServer(
      platform::HttpServerTimeouts timeouts = {},
      platform::HttpConnectionFactory factory = [] { return std::make_shared<FileConnection>(); }) {
    // Each call replaces the server. The ASSERTs only return from this helper, so callers check
    // the port or the response afterwards.
    server = std::make_unique<platform::HttpServer>(timeouts);
    server->setConnectionClass(std::move(factory));
    server->setDocumentRoot(root.path());
    auto error = server->start();
    ASSERT_FALSE(error) << error->description;
    ASSERT_NE(server->listeningPort(), 0);
  }

  std::unique_ptr<testing_support::HttpTestClient> connect(const std::string& address = "127.0.0.1") {
    auto client = std::make_unique<testing_support::HttpTestClient>(address, server->listeningPort());
    EXPECT_TRUE(client->connected()) << address;
    return client;
  }

  // One request on a fresh connection.
  std::optional<testing_support::HttpTestResponse> exchange(const std::string& request, bool toHead = false) {
    auto client = connect();
    client->send(request);
    return client->readResponse(toHead);
  }

  testing_support::TempDir root;
  std::unique_ptr<platform::HttpServer> server;
};

}  // namespace http_test
