#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/URLRequest.h"
#include "platform/ui/NativeView.h"
#include "platform/web/WebEngine.h"

namespace platform {

// What the two web views share: an engine from WebEngineFactory, made with the view, whose widget
// shows the page; whether the page's scrolling bounces (it does unless turned off); whether the page
// has loaded and drawn.
class WebView : public NativeView {
 public:
  ~WebView() override;

  [[nodiscard]] void* nativeWidget() override { return engine_->widget(); }
  [[nodiscard]] bool isContentReady() const override { return contentReady_; }

  [[nodiscard]] bool scrollBounces() const { return scrollBounces_; }
  void setScrollBounces(bool bounces);

  [[nodiscard]] WebEngine& engine() { return *engine_; }

 protected:
  WebView(const Rect& frame, std::vector<std::string> messageChannels);

  // False, loading nothing, when the request has no URL.
  bool startLoad(const URLRequest& request);

  virtual void didReceiveMessage(const ScriptMessage&) {}
  virtual void didFinishLoad() {}
  virtual void didFailLoad(const Error&) {}

 private:
  std::unique_ptr<WebEngine> engine_;
  bool scrollBounces_ = true;
  bool contentReady_ = false;
};

}  // namespace platform
