#pragma once
#include "platform/foundation/Error.h"

namespace platform {

class ScriptWebView;

// Hears how the script-capable web view's loads end. Every callback is optional: one a delegate does
// not override does nothing, and the web view decides everything itself.
class NavigationDelegate {
 public:
  virtual ~NavigationDelegate() = default;
  virtual void didFinishNavigation(ScriptWebView&) {}
  virtual void didFailNavigation(ScriptWebView&, const Error&) {}
};

}  // namespace platform
