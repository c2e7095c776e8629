// URL requests against a canned server on 127.0.0.1, with a short idle time-out and a small cap.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/URLConnection.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/Eventually.h"
#include "tests/support/RefusingPort.h"

using platform::URLErrorCode;
using testing_support::CannedHttpServer;
using testing_support::CannedReply;
using testing_support::eventually;
using testing_support::RefusingPort;

namespace {

// The body cap for the connections here. The cap cases use a body of exactly 1024 bytes and bodies
// of 10240.
constexpr std::size_t kCap = 1024;

platform::URLRequest requestFor(const std::string& address) {
  return platform::URLRequest::requestWithURL(platform::URL::fromString(address));
}

// What a request came to: a status and body for any HTTP answer, or a URL error code, with status
// 0 and an empty body, when the transport failed.
struct Outcome {
  long status = 0;
  std::string body;
  std::optional<URLErrorCode> error;
};

// A 404 or a 500 counts as an answer, not a failure; only transport errors go through failure.
Outcome answer(long status, std::string body) { return {status, std::move(body), std::nullopt}; }
Outcome failure(URLErrorCode code) { return {0, "", code}; }

struct Case {
  const char* name;
  std::string path;
  Outcome expected;
  friend void PrintTo(const Case& item, std::ostream* out) { *out << item.name; }
};

// Each case gets a fresh server holding every canned path, and a connection with a one-second idle
// time-out and the 1024-byte cap.
class URLConnectionTest : public ::testing::TestWithParam<Case> {
 protected:
  URLConnectionTest() {
    server.set("/page", CannedReply::ok("hello"));
    server.set("/moved", CannedReply::redirect(server.url("/page")));
    // /moved leads to /page, while /loop leads back to itself, so following redirects could never
    // end without a limit.
    server.set("/loop", CannedReply::redirect(server.url("/loop")));
    server.set("/error-page", CannedReply::withStatus(500, "server trouble"));
    server.set("/at-cap", CannedReply::ok(std::string(kCap, 'a')));
    // A body ten times the cap whose length the reply declares, unlike the undeclared one below.
    server.set("/over-cap-declared", CannedReply::ok(std::string(10 * kCap, 'b')));
    server.set("/undeclared", {{"HTTP/1.1 200 Canned\r\nConnection: close\r\n\r\nhello"}});
    // No length: the body ends when the server closes, so only counting can stop it.
    server.set("/over-cap-undeclared",
               {{"HTTP/1.1 200 Canned\r\nConnection: close\r\n\r\n" + std::string(10 * kCap, 'c')}});
    // Sends the headers and then nothing, so only the one-second idle time-out ends the exchange.
    server.set("/stall", CannedReply::headersThenStall());
  }

  // Turns a result into an Outcome, and on the way checks that every failure is in the URL error
  // domain and carries a description.
  static Outcome outcomeOf(const platform::Result<platform::URLResponse>& result) {
    if (!result) {
      EXPECT_EQ(result.error().domain, platform::kURLErrorDomain);
      EXPECT_FALSE(result.error().description.empty());
      return {0, "", static_cast<URLErrorCode>(result.error().code)};
    }
    return {result.value().statusCode, result.value().body, std::nullopt};
  }

  CannedHttpServer server;
  platform::URLConnection connection{std::chrono::seconds(1), kCap};
};

TEST_P(URLConnectionTest, SynchronousRequestHandsOnTheAnswerOrTheTransportError) {
  // A path the server was not given, such as /nowhere, is expected as a 404 with the body "no such
  // path".
  const Outcome outcome = outcomeOf(connection.sendSynchronousRequest(requestFor(server.url(GetParam().path))));
  EXPECT_EQ(outcome.error, GetParam().expected.error);
  EXPECT_EQ(outcome.status, GetParam().expected.status);
  EXPECT_EQ(outcome.body, GetParam().expected.body);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, URLConnectionTest,
    ::testing::Values(Case{"Success", "/page", answer(200, "hello")},
                      Case{"NotFoundIsAnAnswer", "/nowhere", answer(404, "no such path")},
                      Case{"ServerErrorIsAnAnswer", "/error-page", answer(500, "server trouble")},
                      Case{"BodyToTheEnd", "/undeclared", answer(200, "hello")},
                      Case{"RedirectFollowed", "/moved", answer(200, "hello")},
                      Case{"RedirectLoopEnds", "/loop", failure(URLErrorCode::TooManyRedirects)},
                      Case{"BodyAtTheCap", "/at-cap", answer(200, std::string(kCap, 'a'))},
                      Case{"DeclaredBodyOverTheCap", "/over-cap-declared", failure(URLErrorCode::BodyTooLarge)},
                      Case{"UndeclaredBodyOverTheCap", "/over-cap-undeclared", failure(URLErrorCode::BodyTooLarge)},
                      Case{"SilentAfterHeaders", "/stall", failure(URLErrorCode::TimedOut)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(URLConnection, RequestsThatReachNoServerFailWithTheirReason) {
  const RefusingPort refusing;
  const platform::URLConnection connection(std::chrono::seconds(1), kCap);
  struct Refused {
    platform::URLRequest request;
    URLErrorCode code;
  };
  // One case per reason: nothing listens on the refusing port, the request has no URL at all, and
  // the file scheme is not one the connection serves.
  const std::vector<Refused> cases = {
      {requestFor(refusing.url()), URLErrorCode::CannotConnect},
      {platform::URLRequest::requestWithURL(std::nullopt), URLErrorCode::BadURL},
      {requestFor("file:///etc/hostname"), URLErrorCode::UnsupportedURL},
  };
  for (const auto& item : cases) {
    const auto result = connection.sendSynchronousRequest(item.request);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().domain, platform::kURLErrorDomain);
    EXPECT_EQ(result.error().code, static_cast<long>(item.code)) << result.error().description;
  }
}

TEST(URLConnection, ASlowAnswerThatNeverFallsSilentForTheIdleTimeOutArrives) {
  CannedHttpServer server;
  const std::vector<std::string> pieces = {"a", "b", "c", "d", "e", "f"};
  // Six one-byte pieces half a second apart take about three seconds, longer than the two-second
  // idle time-out below, yet no single gap reaches it.
  server.set("/slow", CannedReply::trickle(pieces, std::chrono::milliseconds(500)));
  // The whole transfer takes longer than the idle time-out; no gap does.
  const platform::URLConnection connection(std::chrono::seconds(2), kCap);
  const auto result = connection.sendSynchronousRequest(requestFor(server.url("/slow")));
  ASSERT_TRUE(result) << result.error().description;
  EXPECT_EQ(result.value().body, "abcdef");
}

// Also the first use of libcurl in this process, from several threads at once.
TEST(URLConnection, AsynchronousCompletionsRunOnTheirQueuesWhichTheyKeep) {
  CannedHttpServer server;
  server.set("/page", CannedReply::ok("hello"));
  const platform::URLConnection connection(std::chrono::seconds(5), kCap);
  constexpr int kRequests = 6;
  std::vector<std::future<std::thread::id>> queueThreads;
  // One promise per request receives the thread its completion ran on, along with its result.
  std::vector<std::promise<std::pair<std::thread::id, platform::Result<platform::URLResponse>>>> completions(kRequests);
  for (int i = 0; i < kRequests; ++i) {
    // Each request gets its own queue, whose first operation records the queue's worker thread.
    // The test keeps no reference once the queue is moved into the request, so the request must
    // keep it alive for the completion.
    auto queue = std::make_shared<platform::OperationQueue>();
    auto thread = std::make_shared<std::promise<std::thread::id>>();
    queueThreads.push_back(thread->get_future());
    queue->addOperation([thread] { thread->set_value(std::this_thread::get_id()); });
    connection.sendAsynchronousRequest(requestFor(server.url("/page")), std::move(queue),
                                       [&completion = completions[i]](platform::Result<platform::URLResponse> result) {
                                         completion.set_value({std::this_thread::get_id(), std::move(result)});
                                       });
  }
  for (int i = 0; i < kRequests; ++i) {
    auto done = completions[i].get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto [thread, result] = done.get();
    // Matching thread ids show that the completion ran on the worker of request i's own queue.
    EXPECT_EQ(thread, queueThreads[i].get()) << "request " << i;
    ASSERT_TRUE(result) << result.error().description;
    EXPECT_EQ(result.value().body, "hello");
  }
}

// A server that keeps just above the idle pace would otherwise hold the worker as long as it likes.
TEST(URLConnection, AnExchangeOverTheTotalTimeOutEndsThoughItNeverFallsSilent) {
  CannedHttpServer server;
  // Forty one-byte pieces 100 ms apart take about four seconds, and no gap nears the two-second
  // idle time-out. The two-second total time-out given as the third argument ends the exchange
  // first.
  server.set("/drip", CannedReply::trickle(std::vector<std::string>(40, "x"), std::chrono::milliseconds(100)));
  const platform::URLConnection connection(std::chrono::seconds(2), kCap, std::chrono::seconds(2));
  const auto result = connection.sendSynchronousRequest(requestFor(server.url("/drip")));
  ASSERT_FALSE(result) << "the whole body came, in four seconds";
  EXPECT_EQ(result.error().code, static_cast<long>(URLErrorCode::TimedOut)) << result.error().description;
}

// What the program's exit does: a silent server, which the default time-outs would wait on for a
// minute, lets go at once; a request made afterwards loads as usual.
TEST(URLConnectionCancel, ASynchronousRequestInFlightEndsAsCancelledAndLaterOnesLoad) {
  CannedHttpServer server;
  // /silent sends nothing back, so only cancelling can end a request to it.
  server.set("/silent", CannedReply{{}, true});
  server.set("/page", CannedReply::ok("hello"));
  const platform::URLConnection connection;
  auto pending = std::async(std::launch::async,
                            [&] { return connection.sendSynchronousRequest(requestFor(server.url("/silent"))); });
  // Waiting for the hit makes sure the transfer is already in flight when the cancel is issued.
  ASSERT_TRUE(eventually([&] { return server.hits("/silent") == 1; }));
  platform::URLConnection::cancelTransfersInFlight();
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "still waiting on the server";
  const auto result = pending.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().code, static_cast<long>(URLErrorCode::Cancelled)) << result.error().description;

  // The cancel ends transfers in flight at the time of the call; the connection itself still
  // works, so a new request loads.
  const auto later = connection.sendSynchronousRequest(requestFor(server.url("/page")));
  ASSERT_TRUE(later) << later.error().description;
  EXPECT_EQ(later.value().body, "hello");
}

TEST(URLConnectionCancel, AnAsynchronousRequestInFlightRunsNoCompletion) {
  CannedHttpServer server;
  server.set("/silent", CannedReply{{}, true});
  const platform::URLConnection connection;
  auto completed = std::make_shared<std::atomic<bool>>(false);
  auto held = std::make_shared<int>(0);  // goes with the completion, run or dropped
  const std::weak_ptr<int> completion = held;
  connection.sendAsynchronousRequest(
      requestFor(server.url("/silent")), std::make_shared<platform::OperationQueue>(),
      [completed, held = std::move(held)](platform::Result<platform::URLResponse>) { *completed = true; });
  ASSERT_TRUE(eventually([&] { return server.hits("/silent") == 1; }));
  platform::URLConnection::cancelTransfersInFlight();
  ASSERT_TRUE(eventually([&] { return completion.expired(); })) << "still waiting on the server";
  EXPECT_FALSE(*completed);
}

}  // namespace
