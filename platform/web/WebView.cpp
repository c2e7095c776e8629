#include "platform/web/WebView.h"

#include "platform/web/WebEngineFactory.h"

namespace platform {

WebView::WebView(const Rect& frame, std::vector<std::string> messageChannels) : NativeView(frame) {
  // The engine lives exactly as long as the view, so its events may refer to the view directly.
  WebEngineEvents events;
  events.loadStarted = [this] { contentReady_ = false; };
  events.loadFinished = [this] { didFinishLoad(); };
  events.loadFailed = [this](const Error& error) { didFailLoad(error); };
  events.contentReady = [this] {
    contentReady_ = true;
    setNeedsDisplay();
  };
  events.messageReceived = [this](const ScriptMessage& message) { didReceiveMessage(message); };
  engine_ = WebEngineFactory::make(WebEngineOptions{std::move(messageChannels), std::move(events)});
}

WebView::~WebView() = default;

void WebView::setScrollBounces(bool bounces) {
  scrollBounces_ = bounces;
  engine_->setScrollBounces(bounces);
}

bool WebView::startLoad(const URLRequest& request) {
  if (!request.url) return false;
  engine_->load(*request.url);
  return true;
}

}  // namespace platform
