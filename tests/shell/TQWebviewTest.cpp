/*
 * Tests a view that makes either a script-capable web view or an older one, chosen from the
 * device's system version, and adds only that one as a subview. It also checks that the view loads
 * requests in the active web view and acts on messages the page posts on its "notification"
 * channel. The fixture builds each view with a recording ad mediation, a callback that counts
 * rating pages and a replaceable random source. A test posts messages through the headless engine
 * and then reads the counters fullScreens_ and ratingPages_ and the opener and log records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Deployment.h"
#include "tests/shell/GameScreenFixture.h"
#include "platform/sdk/RatingPrompt.h"
#include "shell/TQWebview.h"
#include "tests/support/RecordingAdMediation.h"

namespace gamehost {

using platform::Rect;
using platform::ScriptValue;

namespace {

class TQWebviewTest : public GameScreenFixture {
 protected:
  std::shared_ptr<TQWebview> makeView() {
    // Each call rewires the shared mediation's hook, so fullScreens_ counts only
    // "showAdsFullScreen" calls, and the random source is read through this at every draw, so
    // replacing random_ takes effect even after the view is made.
    ads_->onCall = [this](const std::string& call) { fullScreens_ += call == "showAdsFullScreen" ? 1 : 0; };
    TQWebview::Services services{
        [this] { ++ratingPages_; },
        [this] { return random_(); },
    };
    return TQWebview::initWithFrame(Rect(0, 0, 320, 568), ads_, services);
  }

  // Plays the page's part: posts on the view's message channel.
  bool post(TQWebview& view, ScriptValue body) {
    return headless(*view.autoWebView()).postMessage("notification", std::move(body));
  }

  std::shared_ptr<testing_support::RecordingAdMediation> ads_ =
      std::make_shared<testing_support::RecordingAdMediation>();
  int ratingPages_ = 0;
  int fullScreens_ = 0;
  // A draw of 0 leaves 0 modulo 3, so "7^" never asks for an ad unless a test replaces this.
  std::function<std::uint32_t()> random_ = [] { return 0u; };
};

}  // namespace

TEST_F(TQWebviewTest, SystemVersionChoosesTheWebViewNumerically) {
  struct Case {
    std::string version;
    bool scriptCapable;
  };
  // The choice is numeric: "10.3" is script-capable although it sorts before "8.0" as text; a
  // leading space still parses, while "" and "beta" fall to the older view.
  const std::vector<Case> cases = {
      {"8.0", true}, {"8.0.2", true}, {"10.3", true}, {" 9.1", true},
      {"7.1.2", false}, {"7.9.9", false}, {"", false}, {"beta", false},
  };
  for (const auto& c : cases) {
    platform::Device::current().setSystemVersion(c.version);
    const auto view = makeView();
    const auto active = view->autoWebView();
    EXPECT_EQ(dynamic_cast<platform::ScriptWebView*>(active.get()) != nullptr, c.scriptCapable) << c.version;
    ASSERT_EQ(view->subviews().size(), 1u) << c.version << ": only the active web view is made and added";
    EXPECT_EQ(view->subviews()[0], active);
    EXPECT_EQ(active->frame(), Rect(0, 0, 320, 568));
  }
}

TEST_F(TQWebviewTest, WebViewsFillTheViewAndDoNotBounce) {
  const auto view = makeView();
  EXPECT_EQ(view->mkWebViewRect(), Rect(0, 0, 320, 568));
  EXPECT_EQ(view->uiWebViewRect(), Rect(0, 0, 320, 568));
  EXPECT_FALSE(view->wkWebView()->scrollBounces());
  EXPECT_FALSE(view->uiWebView()->scrollBounces());
  EXPECT_EQ(view->wkWebView()->navigationDelegate(), view);
  EXPECT_EQ(view->uiWebView()->delegate(), view);
  // The page gets exactly one channel, the one post() writes to.
  EXPECT_EQ(headless(*view->wkWebView()).messageChannels(), (std::vector<std::string>{"notification"}));
}

TEST_F(TQWebviewTest, LoadsRequestsInTheActiveWebView) {
  const auto view = makeView();
  view->loadRequest(platform::URLRequest::requestWithURL(platform::URL::fromString("http://127.0.0.1:5000")));
  ASSERT_EQ(headless(*view->wkWebView()).loads().size(), 1u);
  EXPECT_EQ(headless(*view->wkWebView()).loads()[0].absoluteString(), "http://127.0.0.1:5000");

  // The view was made under the default version; changing it now sends the next load to the older
  // web view, since the choice is made again on each load.
  platform::Device::current().setSystemVersion("7.1.2");
  view->loadRequest(platform::URLRequest::requestWithURL(platform::URL::fromString("http://127.0.0.1:5001")));
  ASSERT_EQ(headless(*view->uiWebView()).loads().size(), 1u) << "the choice is made anew on every call";
}

TEST_F(TQWebviewTest, PageMessagesAndWhatEachDoes) {
  struct Case {
    ScriptValue body;
    int ratingPages;
    int developerPages;
    bool firstPaint = false;
  };
  using Kind = ScriptValue::Kind;
  // Only the exact texts act: "3^" opens the rating page, while "2^" and "5^" open the developer
  // page. A stray space, a repeat, a missing caret or a non-string kind does nothing. "firstPaint"
  // must match case and length exactly.
  const std::vector<Case> cases = {
      {ScriptValue::string("3^"), 1, 0},
      {ScriptValue::string("2^"), 0, 1},
      {ScriptValue::string("5^"), 0, 1},
      {ScriptValue::string("3^ "), 0, 0},
      {ScriptValue::string("3"), 0, 0},
      {ScriptValue::string(" 2^"), 0, 0},
      {ScriptValue::string("5^5^"), 0, 0},
      {ScriptValue::string(""), 0, 0},
      {ScriptValue::string("firstPaint"), 0, 0, true},
      {ScriptValue::string("firstPaint "), 0, 0},
      {ScriptValue::string("firstpaint"), 0, 0},
      {{Kind::Number, "3"}, 0, 0},
      {{Kind::Object, R"({"a":1})"}, 0, 0},
      {{Kind::Null, "null"}, 0, 0},
  };
  for (const auto& c : cases) {
    const auto view = makeView();
    // Fixture members outlive each loop pass, so the counters and records are cleared before every
    // message.
    ratingPages_ = 0;
    opener_->opened.clear();
    logs_.clear();
    ASSERT_TRUE(post(*view, c.body));
    // Non-string kinds are logged by their text too, for example "null" for the Null case.
    std::vector<std::string> logged{c.body.text};
    if (c.firstPaint) logged.emplace_back(TQWebview::kFirstPaintLine);
    EXPECT_EQ(logs_, logged) << "each message is logged as it is, the first paint with a line of its own";
    EXPECT_EQ(ratingPages_, c.ratingPages) << c.body.text;
    EXPECT_EQ(opener_->opened, std::vector<std::string>(c.developerPages, deployment::kDeveloperPage))
        << c.body.text;
  }
  // No message in the table asks for the full-screen ad.
  EXPECT_EQ(fullScreens_, 0);
}

TEST_F(TQWebviewTest, SevenAsksForTheFullScreenAdWhenTheDrawLeavesOneModuloThree) {
  std::uint32_t next = 0;
  // Draws run 0 to 6, and only 1 and 4 leave 1 modulo 3, so after seven posts the counts go
  // 0,1,1,1,2,2,2.
  random_ = [&] { return next++; };
  const auto view = makeView();
  std::vector<int> after;
  for (int i = 0; i < 7; ++i) {
    post(*view, ScriptValue::string("7^"));
    after.push_back(fullScreens_);
  }
  EXPECT_EQ(after, (std::vector<int>{0, 1, 1, 1, 2, 2, 2})) << "draws 1 and 4 ask";
  EXPECT_TRUE(opener_->opened.empty());
  EXPECT_EQ(ratingPages_, 0);
}

TEST_F(TQWebviewTest, SevenAsksAboutOneTimeInThreeWithARealGenerator) {
  std::mt19937 generator(20260101);
  random_ = [&] { return static_cast<std::uint32_t>(generator()); };
  // A second generator with the same seed replays the draws, so the exact count is known
  // beforehand; the bound of 1000 ± 90 over 3000 posts checks that about one draw in three asks.
  std::mt19937 replay(20260101);
  int expected = 0;
  const auto view = makeView();
  for (int i = 0; i < 3000; ++i) {
    if (replay() % 3 == 1) ++expected;
    post(*view, ScriptValue::string("7^"));
  }
  EXPECT_EQ(fullScreens_, expected);
  EXPECT_NEAR(fullScreens_, 1000, 90);
}

// Below version eight the view has no channel, so the post fails and nothing is logged or opened.
TEST_F(TQWebviewTest, BeforeVersionEightThePageHasNoChannel) {
  platform::Device::current().setSystemVersion("7.1.2");
  const auto view = makeView();
  EXPECT_FALSE(post(*view, ScriptValue::string("3^")));
  EXPECT_EQ(ratingPages_, 0);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(TQWebviewTest, RealServicesOpenTheRatingPageThroughTheApplication) {
  // Built without services, the view falls back to its own rating action, which opens the rating
  // prompt's address through the application opener.
  const auto view = TQWebview::initWithFrame(Rect(0, 0, 320, 568));
  ASSERT_TRUE(post(*view, ScriptValue::string("3^")));
  ASSERT_EQ(opener_->opened.size(), 1u);
  EXPECT_NE(opener_->opened[0], deployment::kDeveloperPage);
  EXPECT_EQ(opener_->opened[0], platform::RatingPrompt::shared().ratingPageURL());
}

}  // namespace gamehost
