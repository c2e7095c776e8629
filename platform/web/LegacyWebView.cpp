/*
 * Passes the end of each load to the delegate while it is still alive; the base is given an empty
 * list of message channels.
 */
#include "platform/web/LegacyWebView.h"

namespace platform {

LegacyWebView::LegacyWebView(const Rect& frame) : WebView(frame, {}) {}

void LegacyWebView::didFinishLoad() {
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void LegacyWebView::didFailLoad(const Error& error) {
  if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

}  // namespace platform
