#pragma once
#include <memory>

#include "platform/web/LegacyWebViewDelegate.h"
#include "platform/web/WebView.h"

namespace platform {

// The older web view: the same engine, with no way for the page to send messages back.
class LegacyWebView final : public WebView {
 public:
  explicit LegacyWebView(const Rect& frame);

  // Loads nothing when the request has no URL.
  void loadRequest(const URLRequest& request) { startLoad(request); }

  [[nodiscard]] std::shared_ptr<LegacyWebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LegacyWebViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void didFinishLoad() override;
  void didFailLoad(const Error& error) override;

  std::weak_ptr<LegacyWebViewDelegate> delegate_;
};

}  // namespace platform
