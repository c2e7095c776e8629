/*
 * Exercises the web views against the headless engine, which records loads and message channels
 * and lets a test post a message or finish or fail a load by hand. ScriptWebView takes its
 * channels from the configuration's UserContentController, which hands each message to the handler
 * registered under its name, and it reports navigation results to the view's delegate.
 * LegacyWebView is checked for having no channel and for passing its bounce setting to the engine.
 * WebEngineFactory is checked for building a new view's engine with the maker set last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/LegacyWebView.h"
#include "platform/web/ScriptWebView.h"
#include "platform/web/WebEngineFactory.h"

using platform::HeadlessWebEngine;
using platform::Rect;
using platform::ScriptMessage;
using platform::ScriptValue;
using platform::URL;
using platform::URLRequest;

namespace {

// Serves as message handler and navigation delegate at once: it keeps every message, counts
// finished loads and keeps each failure's description.
struct Recorder : platform::ScriptMessageHandler, platform::NavigationDelegate {
  std::vector<ScriptMessage> messages;
  int finished = 0;
  std::vector<std::string> failures;

  void didReceiveScriptMessage(platform::UserContentController&, const ScriptMessage& message) override {
    messages.push_back(message);
  }
  void didFinishNavigation(platform::ScriptWebView&) override { ++finished; }
  void didFailNavigation(platform::ScriptWebView&, const platform::Error& error) override {
    failures.push_back(error.description);
  }
};

// Reaches the view's engine as the headless one; the reference dynamic_cast throws std::bad_cast
// if the view was built with another engine.
HeadlessWebEngine& headless(platform::WebView& view) { return dynamic_cast<HeadlessWebEngine&>(view.engine()); }

URLRequest requestFor(const std::string& text) { return URLRequest::requestWithURL(URL::fromString(text)); }

}  // namespace

TEST(ScriptWebView, DeliversMessagesOfItsRegisteredChannelsToTheirHandlers) {
  auto configuration = std::make_shared<platform::WebViewConfiguration>();
  auto recorder = std::make_shared<Recorder>();
  configuration->userContentController->addScriptMessageHandler(recorder, "notification");
  auto view = std::make_shared<platform::ScriptWebView>(Rect(0, 0, 320, 568), configuration);
  auto& engine = headless(*view);

  // The engine lists the channels registered before the view was built. Posting returns whether a
  // handler took the message, so an unknown name answers false and reaches nobody.
  EXPECT_EQ(engine.messageChannels(), (std::vector<std::string>{"notification"}));
  EXPECT_TRUE(engine.postMessage("notification", ScriptValue::string("3^")));
  EXPECT_TRUE(engine.postMessage("notification", {ScriptValue::Kind::Number, "42"}));
  EXPECT_FALSE(engine.postMessage("other", ScriptValue::string("lost"))) << "no handler by that name";

  ASSERT_EQ(recorder->messages.size(), 2u);
  EXPECT_EQ(recorder->messages[0].name, "notification");
  EXPECT_EQ(recorder->messages[0].body, ScriptValue::string("3^"));
  // A number body keeps its kind even though its text is digits, so it does not count as a string.
  EXPECT_EQ(recorder->messages[1].body.kind, ScriptValue::Kind::Number);
  EXPECT_FALSE(recorder->messages[1].body.isString());
}

TEST(ScriptWebView, ControllerKeepsOneHandlerPerName) {
  platform::UserContentController controller;
  auto first = std::make_shared<Recorder>();
  auto second = std::make_shared<Recorder>();
  EXPECT_TRUE(controller.addScriptMessageHandler(first, "notification"));
  // A second handler under a name already taken is refused, and the delivered message goes to the
  // first one alone.
  EXPECT_FALSE(controller.addScriptMessageHandler(second, "notification"));
  controller.deliver({"notification", ScriptValue::string("2^")});
  EXPECT_EQ(first->messages.size(), 1u);
  EXPECT_TRUE(second->messages.empty());
}

TEST(ScriptWebView, LoadsOnlyRequestsWithAnAddressAndReportsToItsDelegate) {
  // A null configuration is accepted here.
  auto view = std::make_shared<platform::ScriptWebView>(Rect(0, 0, 10, 10), nullptr);
  auto delegate = std::make_shared<Recorder>();
  view->setNavigationDelegate(delegate);
  auto& engine = headless(*view);

  // A request without a URL is refused before it reaches the engine.
  EXPECT_FALSE(view->loadRequest(URLRequest::requestWithURL(std::nullopt)));
  EXPECT_TRUE(engine.loads().empty());

  const auto first = view->loadRequest(requestFor("http://127.0.0.1:8080"));
  const auto second = view->loadRequest(requestFor("http://127.0.0.1:8080"));
  ASSERT_TRUE(first && second);
  // Two loads of the same address still get distinct identifiers, and the engine records both.
  EXPECT_NE(first->identifier, second->identifier);
  EXPECT_EQ(engine.loads().size(), 2u);

  EXPECT_FALSE(view->isContentReady());
  // One finish and one failure each reach the delegate once, and the failure after the finish
  // leaves the content marked ready.
  engine.finishLoading();
  engine.failLoading({"NSURLErrorDomain", -1004, "refused"});
  EXPECT_TRUE(view->isContentReady());
  EXPECT_EQ(delegate->finished, 1);
  EXPECT_EQ(delegate->failures, (std::vector<std::string>{"refused"}));

  // Starting another load clears readiness until that load is finished.
  view->loadRequest(requestFor("http://127.0.0.1:8080/next"));
  EXPECT_FALSE(view->isContentReady()) << "a new load is not drawn yet";
}

TEST(LegacyWebView, HasNoMessageChannelAndBouncesUntilTurnedOff) {
  auto view = std::make_shared<platform::LegacyWebView>(Rect(0, 0, 10, 10));
  auto& engine = headless(*view);
  EXPECT_TRUE(engine.messageChannels().empty());
  EXPECT_FALSE(engine.postMessage("notification", ScriptValue::string("3^")));

  EXPECT_TRUE(view->scrollBounces());
  view->setScrollBounces(false);
  EXPECT_FALSE(engine.scrollBounces());

  view->loadRequest(requestFor("http://127.0.0.1:1"));
  ASSERT_EQ(engine.loads().size(), 1u);
  EXPECT_EQ(engine.loads()[0].absoluteString(), "http://127.0.0.1:1");
  // The headless engine has no GTK widget, so the view reports null.
  EXPECT_EQ(view->nativeWidget(), nullptr);
}

TEST(WebEngineFactory, MakesEnginesWithTheConfiguredMaker) {
  int made = 0;
  // Counts each engine build. The lambda captures made by reference, so the maker is cleared again
  // before the test returns.
  platform::WebEngineFactory::setMaker([&](platform::WebEngineOptions options) {
    ++made;
    return HeadlessWebEngine::make(std::move(options));
  });
  platform::LegacyWebView view(Rect(0, 0, 1, 1));
  EXPECT_EQ(made, 1);
  // Once the maker is cleared, later views no longer call it, so the second view leaves the count
  // at one.
  platform::WebEngineFactory::setMaker(nullptr);
  platform::LegacyWebView headlessAgain(Rect(0, 0, 1, 1));
  EXPECT_EQ(made, 1);
}
