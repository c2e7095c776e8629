#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/URLRequest.h"
#include "platform/geometry/Rect.h"
#include "platform/ui/View.h"
#include "platform/web/LegacyWebView.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/ScriptWebView.h"
#include "shell/AdMediation.h"

namespace gamehost {

// The view that shows the game: one web view filling it. From system version 8.0 on it is the
// script-capable web view, whose page can post short messages on the channel "notification"; before,
// the older web view, which has no way back from the page. The choice is made anew on every use and
// nothing caches it, so only the active web view is ever created.
//
// The view answers the navigation and older web view delegate interfaces without overriding any of
// their callbacks, so every load follows the web view's own defaults. The script-capable web view's
// content controller holds this view as its message handler: the two keep each other alive.
class TQWebview : public platform::View,
                  public platform::ScriptMessageHandler,
                  public platform::NavigationDelegate,
                  public platform::LegacyWebViewDelegate {
  struct Made {
    explicit Made() = default;
  };

 public:
  // Logged when the page posts "firstPaint": its first frame is on the screen.
  static constexpr const char* kFirstPaintLine = "game page first paint";

  // What the page's messages reach in the platform's services, so a test can watch them.
  struct Services {
    std::function<void()> openRatingPage;
    // A uniform random unsigned 32-bit number.
    std::function<std::uint32_t()> random;

    static Services real();
  };

  // The view with `frame`, its frame fields set and its active web view added.
  [[nodiscard]] static std::shared_ptr<TQWebview> initWithFrame(
      const platform::Rect& frame, std::shared_ptr<AdMediation> ads = std::make_shared<AdMediation>(),
      Services services = Services::real());

  void loadSetting();
  void loadUI();
  // Passes the request to the active web view; the script-capable one's navigation is dropped.
  void loadRequest(const platform::URLRequest& request);

  [[nodiscard]] std::shared_ptr<platform::LegacyWebView> uiWebView();
  [[nodiscard]] std::shared_ptr<platform::ScriptWebView> wkWebView();
  [[nodiscard]] std::shared_ptr<platform::View> autoWebView();

  // Opens the maker's developer page in the store.
  void moreGame();

  void didReceiveScriptMessage(platform::UserContentController& controller,
                               const platform::ScriptMessage& message) override;

  [[nodiscard]] const platform::Rect& uiWebViewRect() const { return uiWebViewRect_; }
  [[nodiscard]] const platform::Rect& mkWebViewRect() const { return mkWebViewRect_; }

  // Made only through initWithFrame.
  TQWebview(const platform::Rect& frame, std::shared_ptr<AdMediation> ads, Services services, Made);

 private:
  // Whether the system version, read as a number from its leading numeric part, is 8.0 or more.
  [[nodiscard]] static bool usesScriptWebView();
  [[nodiscard]] std::shared_ptr<TQWebview> self();

  std::shared_ptr<AdMediation> ads_;
  Services services_;
  platform::Rect uiWebViewRect_;
  platform::Rect mkWebViewRect_;
  std::shared_ptr<platform::LegacyWebView> uiWebView_;
  std::shared_ptr<platform::ScriptWebView> wkWebView_;
};

}  // namespace gamehost
