#pragma once
#include <memory>

namespace platform {
class View;
class ViewControllerBase;
}  // namespace platform

namespace gamehost {

// The shell's one way into the ad mediation. Start-up makes it and hands it down to the game screen,
// which hands it to the web view host; each calls only what it needs. By default every operation is
// the ad manager's class operation of the same name; a test hands down a subclass that records.
class AdMediation {
 public:
  AdMediation() = default;
  virtual ~AdMediation() = default;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  virtual void showPushAds();
  virtual void showAdsFullScreen();
  virtual void showAdsTail();
  // The ad manager refuses to show a banner without its root view controller.
  virtual void setRootViewController(const std::shared_ptr<platform::ViewControllerBase>& controller);
  virtual void showAdsBannerAtView(const std::shared_ptr<platform::View>& view);
};

}  // namespace gamehost
