#pragma once
#include <memory>
#include <optional>

#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebNavigation.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewConfiguration.h"

namespace platform {

// The script-capable web view: the page can post messages to the handlers of its configuration's
// user content controller (window.webkit.messageHandlers.<name>.postMessage), which receive them on
// the main thread. The channels are those registered when the view is made.
class ScriptWebView final : public WebView {
 public:
  ScriptWebView(const Rect& frame, std::shared_ptr<WebViewConfiguration> configuration);

  // None when the request has no URL.
  std::optional<WebNavigation> loadRequest(const URLRequest& request);

  [[nodiscard]] const std::shared_ptr<WebViewConfiguration>& configuration() const { return configuration_; }
  [[nodiscard]] std::shared_ptr<NavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
  void setNavigationDelegate(std::weak_ptr<NavigationDelegate> delegate) { navigationDelegate_ = std::move(delegate); }

 private:
  struct Made {};
  ScriptWebView(const Rect& frame, std::shared_ptr<WebViewConfiguration> configuration, Made);

  void didReceiveMessage(const ScriptMessage& message) override;
  void didFinishLoad() override;
  void didFailLoad(const Error& error) override;

  std::shared_ptr<WebViewConfiguration> configuration_;
  std::weak_ptr<NavigationDelegate> navigationDelegate_;
  std::uint64_t navigations_ = 0;
};

}  // namespace platform
