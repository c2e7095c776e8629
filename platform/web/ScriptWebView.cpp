/*
 * Builds a web view whose channels are the names in its configuration's user content controller,
 * hands the messages posted on them to that controller, and reports the end of each load to the
 * navigation delegate while it is alive.
 */
#include "platform/web/ScriptWebView.h"

namespace platform {
namespace {

std::shared_ptr<WebViewConfiguration> orDefault(std::shared_ptr<WebViewConfiguration> configuration) {
  return configuration ? std::move(configuration) : std::make_shared<WebViewConfiguration>();
}

}  // namespace

// A null configuration is replaced with a fresh one before the other constructor reads its
// controller through it.
ScriptWebView::ScriptWebView(const Rect& frame, std::shared_ptr<WebViewConfiguration> configuration)
    : ScriptWebView(frame, orDefault(std::move(configuration)), Made{}) {}

ScriptWebView::ScriptWebView(const Rect& frame, std::shared_ptr<WebViewConfiguration> configuration, Made)
    : WebView(frame, configuration->userContentController->channelNames()), configuration_(std::move(configuration)) {}

std::optional<WebNavigation> ScriptWebView::loadRequest(const URLRequest& request) {
  if (!startLoad(request)) return std::nullopt;
  // Numbers start at 1 and count only loads that started, so a request that startLoad refuses uses
  // no number.
  return WebNavigation{++navigations_};
}

void ScriptWebView::didReceiveMessage(const ScriptMessage& message) {
  configuration_->userContentController->deliver(message);
}

void ScriptWebView::didFinishLoad() {
  if (auto delegate = navigationDelegate()) delegate->didFinishNavigation(*this);
}

void ScriptWebView::didFailLoad(const Error& error) {
  if (auto delegate = navigationDelegate()) delegate->didFailNavigation(*this, error);
}

}  // namespace platform
