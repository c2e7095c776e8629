/*
 * Hosts the game page in one web view and turns the page's posted messages into platform actions.
 * initWithFrame builds the view under a shared pointer, sets both frame fields, then adds the web
 * view picked by system version; that web view is made on first request and keeps this view as its
 * delegate. didReceiveScriptMessage logs each message and acts on a few exact strings through the
 * injected services and the ad mediation.
 */
#include "shell/TQWebview.h"

#include <string>

#include "Deployment.h"
#include "core/TextNumbers.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/URL.h"
#include "platform/sdk/RatingPrompt.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"

namespace gamehost {

namespace {

// The only channel wkWebView registers, so a message posted under any other name never reaches
// didReceiveScriptMessage.
constexpr const char* kMessageChannel = "notification";
// The demo page posts this after its second animation frame, so the time to its first paint can be
// read from the log (see bench/banner).
constexpr const char* kFirstPaintMessage = "firstPaint";

}  // namespace

TQWebview::Services TQWebview::Services::real() {
  return Services{
      [] { platform::RatingPrompt::shared().openRatingPage(); },
      &platform::Random::next,
  };
}

TQWebview::TQWebview(const platform::Rect& frame, std::shared_ptr<AdMediation> ads, Services services, Made)
    : platform::View(frame), ads_(std::move(ads)), services_(std::move(services)) {}

std::shared_ptr<TQWebview> TQWebview::initWithFrame(const platform::Rect& frame, std::shared_ptr<AdMediation> ads,
                                                    Services services) {
  // The view must be owned by a shared pointer before loadUI, because creating a web view calls
  // self(), which needs shared_from_this to have an owner; loadSetting comes first because the web
  // view takes its frame from the rects it sets.
  auto view = std::make_shared<TQWebview>(frame, std::move(ads), std::move(services), Made{});
  view->loadSetting();
  view->loadUI();
  return view;
}

void TQWebview::loadSetting() {
  // Whatever the bounds' origin, both rects sit at (0, 0) with the bounds' width and height, so
  // the web view exactly covers this view.
  const platform::Rect whole(0, 0, bounds().size.width, bounds().size.height);
  uiWebViewRect_ = whole;
  mkWebViewRect_ = whole;
}

void TQWebview::loadUI() { addSubview(autoWebView()); }

void TQWebview::loadRequest(const platform::URLRequest& request) {
  if (usesScriptWebView()) {
    (void)wkWebView()->loadRequest(request);
  } else {
    uiWebView()->loadRequest(request);
  }
}

std::shared_ptr<platform::LegacyWebView> TQWebview::uiWebView() {
  if (!uiWebView_) {
    auto web = std::make_shared<platform::LegacyWebView>(uiWebViewRect_);
    web->setScrollBounces(false);
    web->setDelegate(self());
    uiWebView_ = std::move(web);
  }
  return uiWebView_;
}

std::shared_ptr<platform::ScriptWebView> TQWebview::wkWebView() {
  if (!wkWebView_) {
    auto controller = std::make_shared<platform::UserContentController>();
    controller->addScriptMessageHandler(self(), kMessageChannel);
    auto configuration = std::make_shared<platform::WebViewConfiguration>();
    configuration->userContentController = controller;
    auto web = std::make_shared<platform::ScriptWebView>(mkWebViewRect_, configuration);
    web->setScrollBounces(false);
    web->setNavigationDelegate(self());
    wkWebView_ = std::move(web);
  }
  return wkWebView_;
}

std::shared_ptr<platform::View> TQWebview::autoWebView() {
  if (usesScriptWebView()) return wkWebView();
  return uiWebView();
}

void TQWebview::moreGame() {
  if (const auto url = platform::URL::fromString(deployment::kDeveloperPage)) {
    platform::Application::shared().openURL(url->absoluteString());
  }
}

void TQWebview::didReceiveScriptMessage(platform::UserContentController&, const platform::ScriptMessage& message) {
  platform::log(message.body.text);
  // The page may post numbers, lists or objects too; they are only logged.
  if (!message.body.isString()) return;
  const std::string& body = message.body.text;
  if (body == "3^") {
    services_.openRatingPage();
  } else if (body == "5^" || body == "2^") {
    moreGame();
  } else if (body == "7^") {
    // A uniform 32-bit number leaves remainder 1 about one time in three, so roughly a third of
    // these messages show a full-screen ad.
    if (services_.random() % 3 == 1) ads_->showAdsFullScreen();
  } else if (body == kFirstPaintMessage) {
    platform::log(TQWebview::kFirstPaintLine);
  }
}

bool TQWebview::usesScriptWebView() {
  // A version read as 7.1 keeps the older web view, while 8.0 or 8.4 picks the script-capable one.
  return text_numbers::doubleValue(platform::Device::current().systemVersion()) >= 8.0;
}

std::shared_ptr<TQWebview> TQWebview::self() {
  return std::static_pointer_cast<TQWebview>(shared_from_this());
}

}  // namespace gamehost
