#pragma once
#include <functional>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/AdMediation.h"
#include "shell/TQWebview.h"

namespace gamehost {

// The game screen, the application's only screen: its view is the web view host filling the screen.
// Once loaded it loads the game page from the local server, hands itself to the ad manager as the
// root view controller, asks for a banner in its view, and from then on fits the web view into the
// space above the banner each time the banner container places itself. The status bar is hidden.
class ViewController : public platform::ViewControllerBase {
 public:
  // `ads` is handed on to the web view host.
  explicit ViewController(std::shared_ptr<AdMediation> ads = std::make_shared<AdMediation>());
  ~ViewController() override;

  // The view, declared as the web view host.
  [[nodiscard]] std::shared_ptr<TQWebview> view();

  void loadView() override;
  void viewDidLoad() override;
  // Observer of the banner placement notification; its object is the banner container.
  void didReceiveAds(const platform::Notification& notification);
  [[nodiscard]] bool prefersStatusBarHidden() const override { return true; }
  void didReceiveMemoryWarning() override { platform::ViewControllerBase::didReceiveMemoryWarning(); }

  [[nodiscard]] bool hasInit() const { return hasInit_; }
  void setHasInit(bool hasInit) { hasInit_ = hasInit; }

 private:
  std::shared_ptr<AdMediation> ads_;
  bool hasInit_ = false;
};

}  // namespace gamehost
