#pragma once
#include "platform/foundation/Error.h"

namespace platform {

class LegacyWebView;

// Hears how the older web view's loads end. Every callback is optional, as with NavigationDelegate.
class LegacyWebViewDelegate {
 public:
  virtual ~LegacyWebViewDelegate() = default;
  virtual void webViewDidFinishLoad(LegacyWebView&) {}
  virtual void didFailLoadWithError(LegacyWebView&, const Error&) {}
};

}  // namespace platform
